// The drive map: Windows paths to host paths and back.
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "platform/folderlisting.h"
#include "support/sandbox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <unistd.h>
#include <gtest/gtest.h>

using bw::platform::DriveMap;
using bw::test::DriveSandbox;

namespace {

// Fixture giving each test a new sandbox that already holds one file on drive C and one on D.
// Lookups therefore have real on-disk names to match without regard to case. gtest builds a new
// fixture for every test, so no test sees another's files.
class DriveMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The D file is stored as "Voz.WAV", so the table case "d:\\takes\\voz.wav" must come back
    // with the on-disk case "Voz.WAV", not the case it was asked with.
    sb.writeFile(QStringLiteral("C:\\Audio\\Proj\\Song.vip"), "x");
    sb.writeFile(QStringLiteral("D:\\Takes\\Voz.WAV"), "y");
  }
  DriveSandbox sb;
};

// Each Windows path is resolved through the sandbox map. The result must be the expected suffix on
// the canonical sandbox root, or no mapping at all when the host column is nullptr.
TEST_F(DriveMapTest, WindowsPathsToHostPaths) {
  struct Case {
    const char* windows;
    const char* host;  // relative to the sandbox root; nullptr = no mapping
  };
  // Worked cases: "C:\\..\\..\\Audio" keeps its position at the drive root and gives
  // /drive_c/Audio. "Proj " loses its trailing blank. The missing "New Folder\\x.wav" keeps the
  // case it was given. "Au|dio" fails even though a later ".." would remove it, so every component
  // is checked before ".." is applied.
  const Case cases[] = {
      {"C:\\Audio\\Proj\\Song.vip", "/drive_c/Audio/Proj/Song.vip"},
      {"c:\\audio\\PROJ\\song.VIP", "/drive_c/Audio/Proj/Song.vip"},  // case differs
      {"C:/Audio/Proj/Song.vip", "/drive_c/Audio/Proj/Song.vip"},     // forward slashes
      {"C:\\Audio\\..\\Audio\\Proj\\Song.vip", "/drive_c/Audio/Proj/Song.vip"},
      {"C:\\..\\..\\Audio", "/drive_c/Audio"},                         // ".." stops at the root
      {"C:\\", "/drive_c"},
      // Trailing dots and blanks of a component are dropped, as Windows does.
      {"C:\\Audio.\\Proj \\Song.vip", "/drive_c/Audio/Proj/Song.vip"},
      {"C:\\Audio. .\\...\\Proj\\Song.vip.", "/drive_c/Audio/Proj/Song.vip"},
      {"d:\\takes\\voz.wav", "/drive_d/Takes/Voz.WAV"},
      {"C:\\Audio\\New Folder\\x.wav", "/drive_c/Audio/New Folder/x.wav"},  // missing rest kept
      {"E:\\x.wav", nullptr},                                       // unmapped drive
      {"C:\\Audio\\a\tb.wav", nullptr},                              // control character
      {"C:\\Audio\\a?b.wav", nullptr},                              // characters no name may hold
      {"C:\\Audio\\a:b.wav", nullptr},
      {"C:\\Au|dio\\..\\b.wav", nullptr},                          // even in a part ".." takes back
      {"C:Audio", nullptr},                                          // relative to a drive
      {"\\\\srv\\share\\a.wav", nullptr},                            // network path
      {"Audio\\a.wav", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    // Every case shares the assertions below, so the input path is attached to any failure to show
    // which case broke.
    SCOPED_TRACE(c.windows);
    const auto host = sb.map().toHost(QString::fromUtf8(c.windows));
    if (!c.host) {
      EXPECT_FALSE(host.has_value());
      continue;
    }
    // ASSERT, not EXPECT, because the next line dereferences the optional and must not run on an
    // empty one.
    ASSERT_TRUE(host.has_value());
    // Expected paths are built on the canonical form of the sandbox root, so a root reached
    // through a symbolic link still compares equal.
    EXPECT_EQ(*host, QFileInfo(sb.root()).canonicalFilePath() + QString::fromUtf8(c.host));
  }
}

TEST_F(DriveMapTest, NulInsidePathMeansNotFound) {
  QString p = QStringLiteral("C:\\Audio\\Proj\\Song.vip");
  // Index 10 falls between the 'P' and the 'r' of "Proj", so the NUL sits inside a component. Both
  // the mapper and normalFileExists must then report not found.
  p.insert(10, QChar(0));
  EXPECT_FALSE(sb.map().toHost(p).has_value());
  EXPECT_FALSE(bw::platform::normalFileExists(p));
}

// The reverse direction: host paths under drive C's folder come back with backslashes and the
// drive letter in upper case. The drive folder itself maps to "C:\\".
TEST_F(DriveMapTest, HostPathsToWindowsPaths) {
  const QString c = sb.driveFolder(u'C');
  EXPECT_EQ(sb.map().toWindows(c + QStringLiteral("/Audio/Proj/Song.vip")), QStringLiteral("C:\\Audio\\Proj\\Song.vip"));
  EXPECT_EQ(sb.map().toWindows(c), QStringLiteral("C:\\"));
  // The host path's ".." is collapsed before mapping, so "Audio/../Audio/x.wav" gives
  // "C:\\Audio\\x.wav".
  EXPECT_EQ(sb.map().toWindows(c + QStringLiteral("/Audio/../Audio/x.wav")), QStringLiteral("C:\\Audio\\x.wav"));
  // A path under the sandbox root that lies in no drive's folder has no Windows path.
  EXPECT_FALSE(sb.map().toWindows(sb.root() + QStringLiteral("/elsewhere/a.vip")).has_value());
  // A name Windows cannot show has no Windows path.
  EXPECT_FALSE(sb.map().toWindows(c + QStringLiteral("/a:b.wav")).has_value());
  EXPECT_FALSE(sb.map().toWindows(c + QStringLiteral("/日本.wav")).has_value());
}

// E is mapped onto C's Audio subfolder, so a path under Audio lies under two drive targets. It
// goes to E because E's target is the longer prefix. A path outside Audio still goes to C.
TEST_F(DriveMapTest, LongestDriveTargetWins) {
  sb.addDrive(u'E', sb.driveFolder(u'C') + QStringLiteral("/Audio"));
  EXPECT_EQ(sb.map().toWindows(sb.driveFolder(u'C') + QStringLiteral("/Audio/Proj/Song.vip")),
            QStringLiteral("E:\\Proj\\Song.vip"));
  EXPECT_EQ(sb.map().toWindows(sb.driveFolder(u'C') + QStringLiteral("/Other.vip")), QStringLiteral("C:\\Other.vip"));
}

// Builds a map folder by hand: "d:" links to an existing folder, "e:" dangles, "f:" is a plain
// file and "c::" has a doubled colon. Only D must survive as a drive.
TEST(DriveMapEntries, BadEntriesAreIgnored) {
  QTemporaryDir tmp;
  const QString map = tmp.path() + QStringLiteral("/dosdevices");
  QDir().mkpath(map);
  QDir().mkpath(tmp.path() + QStringLiteral("/real"));
  QFile::link(tmp.path() + QStringLiteral("/real"), map + QStringLiteral("/d:"));
  QFile::link(tmp.path() + QStringLiteral("/gone"), map + QStringLiteral("/e:"));  // dangling
  QFile f(map + QStringLiteral("/f:"));                                               // a plain file
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  QFile::link(tmp.path() + QStringLiteral("/real"), map + QStringLiteral("/c::"));  // a device entry
  QDir().mkpath(tmp.path() + QStringLiteral("/media/usb"));

  // The map is read from the folder given to the constructor; its one drive reports its root as
  // "D:\\".
  DriveMap m(map);
  ASSERT_EQ(m.drives().size(), 1);
  EXPECT_EQ(m.drives()[0].root(), QStringLiteral("D:\\"));
  EXPECT_FALSE(m.toHost(QStringLiteral("E:\\x")).has_value());
  EXPECT_FALSE(m.toHost(QStringLiteral("F:\\x")).has_value());

  // A map folder that does not exist gives an empty drive list, and lookups on it return no path
  // rather than failing otherwise.
  DriveMap missing(tmp.path() + QStringLiteral("/nothing-here"));
  EXPECT_TRUE(missing.drives().isEmpty());
  EXPECT_FALSE(missing.toHost(QStringLiteral("C:\\x")).has_value());
}

TEST(DriveMapEntries, TypesAndLabels) {
  // This sandbox is built with only drive C.
  DriveSandbox sb(QStringLiteral("C"));
  QFile label(sb.driveFolder(u'C') + QStringLiteral("/.windows-label"));
  ASSERT_TRUE(label.open(QIODevice::WriteOnly));
  // The label file's trailing newline must not reach the label, which reads back as "Sistema".
  label.write("Sistema\n");
  label.close();
  // Z targets the host root, so "Z:\\tmp" maps to "/tmp", as checked below.
  sb.addDrive(u'Z', QStringLiteral("/"));
  // refresh() runs before any query, so the map reflects the label file and the Z drive added
  // above.
  sb.refresh();
  // A lower-case letter finds drive C.
  const auto c = sb.map().drive(u'c');
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->label, QStringLiteral("Sistema"));
  EXPECT_EQ(c->type, bw::platform::DriveType::Fixed);
  EXPECT_EQ(sb.map().toHost(QStringLiteral("Z:\\tmp")), QStringLiteral("/tmp"));
  // The removable check runs only where /media exists and is writable. There a temporary folder
  // under /media, mapped as G, must report Removable. Elsewhere the check is silently left out.
  if (QFileInfo(QStringLiteral("/media")).isDir() && QFileInfo(QStringLiteral("/media")).isWritable()) {
    QTemporaryDir usb(QStringLiteral("/media/bw-test-XXXXXX"));
    if (usb.isValid()) {
      sb.addDrive(u'G', usb.path());
      EXPECT_EQ(sb.map().drive(u'G')->type, bw::platform::DriveType::Removable);
    }
  }
}

TEST(DriveMapLocate, OrderAndFirstStart) {
  QTemporaryDir tmp;
  QProcessEnvironment env;
  // HOME and XDG_DATA_HOME point into the temporary folder, so the real user's folders cannot
  // affect which map is found.
  env.insert(QStringLiteral("HOME"), tmp.path() + QStringLiteral("/home"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), tmp.path() + QStringLiteral("/data"));

  // Nothing there: our own map is created, with c: and z:.
  const QString own = DriveMap::locateFolder(env);
  // With nothing present, the map folder is located under XDG_DATA_HOME at brindlewick/dosdevices.
  // A DriveMap on it lists c: on drive_c (compared canonically, so drive_c exists by then) and z:
  // on "/".
  EXPECT_EQ(own, tmp.path() + QStringLiteral("/data/brindlewick/dosdevices"));
  DriveMap created(own);
  ASSERT_EQ(created.drives().size(), 2);
  EXPECT_EQ(created.drives()[0].target, QFileInfo(tmp.path() + QStringLiteral("/data/brindlewick/drive_c")).canonicalFilePath());
  EXPECT_EQ(created.drives()[1].target, QStringLiteral("/"));

  // ~/.wine beats our own; $WINEPREFIX beats ~/.wine; the variable beats all.
  QDir().mkpath(tmp.path() + QStringLiteral("/home/.wine/dosdevices"));
  // Once HOME/.wine/dosdevices exists, it is chosen over the folder under XDG_DATA_HOME.
  EXPECT_EQ(DriveMap::locateFolder(env), tmp.path() + QStringLiteral("/home/.wine/dosdevices"));
  QDir().mkpath(tmp.path() + QStringLiteral("/prefix/dosdevices"));
  // WINEPREFIX, whose dosdevices folder exists, is chosen over HOME/.wine.
  env.insert(QStringLiteral("WINEPREFIX"), tmp.path() + QStringLiteral("/prefix"));
  EXPECT_EQ(DriveMap::locateFolder(env), tmp.path() + QStringLiteral("/prefix/dosdevices"));
  // BRINDLEWICK_DOSDEVICES wins even though "/mine" was never created, so its value is returned
  // without checking that the folder exists.
  env.insert(QStringLiteral("BRINDLEWICK_DOSDEVICES"), tmp.path() + QStringLiteral("/mine"));
  EXPECT_EQ(DriveMap::locateFolder(env), tmp.path() + QStringLiteral("/mine"));
}

}  // namespace

namespace {

// A first lookup of a missing file keeps the case it was asked with, TAKE.WAV. Once take.wav is
// written, the same lookup must resolve to the on-disk lower-case name, so nothing from the first
// lookup may hide the new file.
TEST(DriveMapLookup, SeesFilesCreatedAfterAnEarlierLookup) {
  DriveSandbox sb;
  sb.makeFolder(QStringLiteral("C:\\Audio"));
  // The expected path is built on the canonical folder, as toHost's results are compared against
  // it.
  const QString folder = QFileInfo(sb.host(QStringLiteral("C:\\Audio"))).canonicalFilePath();
  EXPECT_EQ(sb.map().toHost(QStringLiteral("C:\\AUDIO\\TAKE.WAV")), folder + QStringLiteral("/TAKE.WAV"));
  sb.writeFile(QStringLiteral("C:\\Audio\\take.wav"), "x");
  EXPECT_EQ(sb.map().toHost(QStringLiteral("C:\\AUDIO\\TAKE.WAV")), folder + QStringLiteral("/take.wav"));
  EXPECT_TRUE(bw::platform::normalFileExists(QStringLiteral("c:\\audio\\Take.Wav")));
}

}  // namespace

namespace {

// Lookups of missing files remember what they found of the folder part; once
// the folders change, the answer is the one a first lookup gives.
TEST(DriveMapLookup, AnswersFollowTheFoldersAfterAnEarlierLookup) {
  // For each case: look up a path, change the folders, then look up again. The second answer must
  // equal what a lookup with an emptied listing cache gives, and must differ from the first.
  struct Case {
    const char* name;
    const char* path;                    // looked up before and after the change
    std::function<void(const QString&)> change;  // on the drive's host folder
  };
  // Makes parent folders, then an empty file. An ASSERT inside a void lambda only returns from the
  // lambda, so a failure here is recorded but the case still runs.
  const auto make = [](const QString& host) {
    QDir().mkpath(QFileInfo(host).path());
    QFile f(host);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  };
  const auto rename = [](const QString& from, const QString& to) {
    ASSERT_EQ(::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
  };
  const Case cases[] = {
      {"the file made in another case", "C:\\Audio\\Voz.wav", [&](const QString& c) { make(c + "/Audio/VOZ.WAV"); }},
      {"the missing folder made in another case", "C:\\Audio\\Sub\\Voz.wav",
       [&](const QString& c) { make(c + "/Audio/SUB/voz.wav"); }},
      {"a deeper missing folder made", "C:\\Audio\\Sub\\Mas\\Voz.wav",
       [&](const QString& c) { make(c + "/Audio/sub/MAS/Voz.wav"); }},
      {"the folder renamed to another case", "C:\\Audio\\Voz.wav",
       [&](const QString& c) {
         // The folder now exists only as "AUDIO", so the "Audio" component must match a
         // differently cased entry, holding voz.wav.
         rename(c + "/Audio", c + "/AUDIO");
         make(c + "/AUDIO/voz.wav");
       }},
      {"the folder replaced by a link elsewhere", "C:\\Audio\\Voz.wav",
       [&](const QString& c) {
         // The old folder is moved aside and "Audio" becomes a link to "Otro", which holds
         // VOZ.wav. The path must now resolve through the link.
         rename(c + "/Audio", c + "/Viejo");
         make(c + "/Otro/VOZ.wav");
         ASSERT_TRUE(QFile::link(c + "/Otro", c + "/Audio"));
       }},
      {"a file of the same name removed", "C:\\Audio\\Voz.wav",
       [&](const QString& c) { ASSERT_TRUE(QFile::remove(c + "/Audio/voz.WAV")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own sandbox, so no case sees another's changes.
    DriveSandbox sb;
    // Otra.wav keeps the Audio folder present for every case before the change.
    sb.writeFile(QStringLiteral("C:\\Audio\\Otra.wav"), "x");
    // Only the removal case needs voz.WAV present beforehand. That case is picked by its name
    // containing "removed".
    if (QString::fromUtf8(c.name).contains(QStringLiteral("removed"))) sb.writeFile(QStringLiteral("C:\\Audio\\voz.WAV"), "x");
    const QString drive = sb.driveFolder(u'C');
    const QString path = QString::fromUtf8(c.path);
    // A first lookup of every folder, with nothing remembered.
    const auto fresh = [&] {
      // Empties the shared FolderListings cache, so the new DriveMap resolves the path as a first
      // lookup would.
      bw::platform::FolderListings::instance().forgetAll();
      return DriveMap(sb.mapFolder()).toHost(path);
    };
    QThread::msleep(250);  // the fixture's changes settled: later ones show as new folder times
    const auto before = sb.map().toHost(path);
    // Even before any change, the answer must match a first lookup.
    EXPECT_EQ(before, fresh());
    c.change(drive);
    const auto after = sb.map().toHost(path);
    const auto expected = fresh();
    EXPECT_EQ(after, expected);
    // The change must alter the answer, so a case whose change has no effect cannot pass.
    EXPECT_NE(after, before);
  }
}

}  // namespace

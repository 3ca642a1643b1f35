// One rule for names between the host and Windows: the walker, the drive map
// and the reading of Windows paths agree, so a Windows path the program makes
// from a host file leads back to that same file, or is not made at all.
#include "platform/dirwalk.h"
#include "platform/drivemap.h"
#include "platform/winpath.h"
#include "support/sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace bw::platform;
using bw::test::DriveSandbox;

using namespace Qt::StringLiterals;

namespace {

QPair<quint64, quint64> identity(const QString& host) {
  struct stat st;
  if (::stat(QFile::encodeName(host).constData(), &st) != 0) return {0, 0};
  return {quint64(st.st_dev), quint64(st.st_ino)};
}

TEST(WindowsNames, WhichHostNamesHaveAWindowsForm) {
  const struct {
    const char* name;
    bool form;
  } cases[] = {
      {"Audio", true},
      {"Voz 1.wav", true},
      {"Canción.wav", true},           // composed, in the code page
      {"€uro.wav", true},              // in the code page above 0x7F
      {".oculto.vip", true},           // a leading dot is a name like any other
      {"Audio ", false},               // Windows drops trailing blanks...
      {"Audio.", false},               // ...and trailing dots
      {"Audio. ", false},
      {"Audio..", false},
      {"...", false},                  // dots alone
      {"Cancio\u0301n.wav", false},    // decomposed accent
      {"Звук.wav", false},             // outside the code page
      {"a?b.wav", false},              // forbidden in Windows names
      {"a:b.wav", false},
      {"a\\b.wav", false},
      {"a\tb.wav", false},
  };
  for (const auto& c : cases) EXPECT_EQ(hasWindowsForm(QString::fromUtf8(c.name)), c.form) << c.name;
}

// Odd names beside ordinary ones, as files and as folders: every name the
// walker yields comes back to its own host file through the drive map, and a
// name without a Windows form is never yielded.
TEST(WindowsNames, EveryWalkedNameRoundTripsToItsOwnFile) {
  DriveSandbox sb;
  const QStringList odd = {u"Audio "_qs, u"Audio."_qs, u"Audio. "_qs, u"..."_qs, u"Cancio\u0301n"_qs,
                           u"Звук"_qs, u"a?b"_qs};
  const QStringList fine = {u"Audio"_qs, u"Canción"_qs, u"x.y"_qs, u".oculto"_qs};
  for (const QString& n : odd + fine) {
    sb.writeFile(u"C:\\N\\"_qs + n + u"\\a.wav"_qs, n.toUtf8());  // a folder holding a file
    sb.writeFile(u"C:\\N\\files\\"_qs + n, n.toUtf8());  // a file of that name
  }
  // Names that differ only in case: one Windows path would stand for either.
  sb.writeFile(u"C:\\N\\files\\Dup.wav"_qs, "1");
  sb.writeFile(u"C:\\N\\files\\DUP.WAV"_qs, "2");
  sb.writeFile(u"C:\\N\\Twin\\t.wav"_qs, "1");
  sb.writeFile(u"C:\\N\\TWIN\\t.wav"_qs, "2");

  QStringList produced;
  Walker().walk(u"C:\\N"_qs, true, [&](const WalkFolder& f) {
    for (const DirEntry& e : f.entries) {
      const QString w = f.windowsPathOf(e);
      produced << w.mid(5);
      const QString host = f.hostPathOf(e);
      EXPECT_EQ(sb.map().toWindows(host), w);
      const auto back = sb.map().toHost(w);
      EXPECT_TRUE(back.has_value()) << w.toStdString();
      EXPECT_EQ(identity(back.value_or(QString())), identity(host)) << w.toStdString();
      EXPECT_TRUE(sb.map().roundTrips(w)) << w.toStdString();
    }
    return true;
  });
  QStringList expected;
  for (const QString& n : fine) expected << n << n + u"\\a.wav"_qs << u"files\\"_qs + n;
  expected << u"files"_qs;
  produced.sort();
  expected.sort();
  EXPECT_EQ(produced, expected);

  // What has no Windows form has no Windows path either way.
  const QString c = sb.driveFolder(u'C');
  for (const QString& n : odd) {
    EXPECT_FALSE(sb.map().toWindows(c + u"/N/"_qs + n + u"/a.wav"_qs).has_value()) << n.toStdString();
    EXPECT_FALSE(sb.map().roundTrips(u"C:\\N\\"_qs + n + u"\\a.wav"_qs)) << n.toStdString();
  }
}

// A path through a linked folder inside a drive keeps its way through the
// link; a look-alike path that Windows reads as another one does not round-trip.
TEST(WindowsNames, LinksAreMappedAsWrittenAndLookAlikesDoNotRoundTrip) {
  DriveSandbox sb;
  sb.writeFile(u"C:\\Real\\x.vip"_qs, "x");
  sb.writeFile(u"D:\\Elsewhere\\y.vip"_qs, "y");
  QDir().mkpath(sb.root() + u"/outside"_qs);
  QFile(sb.root() + u"/outside/z.vip"_qs).open(QIODevice::WriteOnly);
  sb.makeFolder(u"C:\\P"_qs);
  ASSERT_TRUE(QFile::link(sb.host(u"C:\\Real"_qs), sb.host(u"C:\\P\\Link"_qs)));
  ASSERT_TRUE(QFile::link(sb.host(u"D:\\Elsewhere"_qs), sb.host(u"C:\\P\\ToD"_qs)));
  ASSERT_TRUE(QFile::link(sb.root() + u"/outside"_qs, sb.host(u"C:\\P\\Out"_qs)));
  const QString c = sb.driveFolder(u'C');
  const struct {
    const char* host;  // below drive C:'s folder
    const char* windows;
  } cases[] = {
      {"/P/Link/x.vip", "C:\\P\\Link\\x.vip"},
      {"/P/ToD/y.vip", "C:\\P\\ToD\\y.vip"},  // not D:\Elsewhere\y.vip
      {"/P/Out/z.vip", "C:\\P\\Out\\z.vip"},  // its target lies outside every drive
  };
  for (const auto& k : cases) {
    EXPECT_EQ(sb.map().toWindows(c + QString::fromUtf8(k.host)), QString::fromUtf8(k.windows)) << k.windows;
    EXPECT_TRUE(sb.map().roundTrips(QString::fromUtf8(k.windows))) << k.windows;
  }

  sb.writeFile(u"C:\\P\\Audio\\a.wav"_qs, "used");
  sb.writeFile(u"C:\\P\\Audio \\a.wav"_qs, "other");
  EXPECT_TRUE(sb.map().roundTrips(u"C:\\P\\Audio\\a.wav"_qs));
  EXPECT_TRUE(sb.map().roundTrips(u"c:\\p\\audio\\A.WAV"_qs));
  for (const char* p : {"C:\\P\\Audio \\a.wav", "C:\\P\\Audio.\\a.wav", "C:\\P\\...\\Audio\\a.wav", "C:\\P\\x\\..\\Audio\\a.wav"})
    EXPECT_FALSE(sb.map().roundTrips(QString::fromUtf8(p))) << p;
  // A file not there yet round-trips where its folder does.
  EXPECT_TRUE(sb.map().roundTrips(u"C:\\P\\Audio\\new.wav"_qs));
  EXPECT_TRUE(sb.map().roundTrips(u"C:\\P\\New\\new.wav"_qs));
}

// Names that differ only in case in one folder: a Windows path through them
// stands for either, so it does not round-trip, whether it names the twins
// themselves or something inside twin folders, and whatever case it is written in.
TEST(WindowsNames, NamesTwiceInTheirFolderDoNotRoundTrip) {
  DriveSandbox sb;
  sb.writeFile(u"C:\\N\\Twin\\t.wav"_qs, "1");
  sb.writeFile(u"C:\\N\\TWIN\\t.wav"_qs, "2");
  sb.writeFile(u"C:\\N\\files\\Dup.wav"_qs, "1");
  sb.writeFile(u"C:\\N\\files\\DUP.WAV"_qs, "2");
  sb.writeFile(u"C:\\N\\files\\Solo.wav"_qs, "s");
  sb.writeFile(u"C:\\N\\Other\\t.wav"_qs, "o");
  // A look-alike without a Windows form makes no twin of a name.
  sb.writeFile(u"C:\\N\\Other \\t.wav"_qs, "x");
  const struct {
    const char* path;
    bool roundTrips;
  } cases[] = {
      {"C:\\N\\twin\\t.wav", false},     // a file inside twin folders
      {"C:\\N\\Twin\\t.wav", false},     // written as one of them exactly
      {"C:\\N\\TWIN\\t.wav", false},
      {"C:\\N\\Twin", false},              // the folders themselves
      {"C:\\N\\twin\\new.wav", false},   // a file not there yet inside them
      {"C:\\N\\files\\dup.wav", false},  // twin files
      {"C:\\N\\files\\Dup.wav", false},
      {"C:\\N\\files\\DUP.WAV", false},
      {"C:\\N\\files\\solo.wav", true},  // their neighbours
      {"C:\\N\\files\\new.wav", true},
      {"C:\\N\\other\\t.wav", true},
  };
  for (const auto& c : cases) EXPECT_EQ(sb.map().roundTrips(QString::fromUtf8(c.path)), c.roundTrips) << c.path;

  // A twin that appears later is seen, though the folder was looked at before.
  ASSERT_TRUE(sb.map().roundTrips(u"C:\\N\\files\\Solo.wav"_qs));
  sb.writeFile(u"C:\\N\\files\\SOLO.wav"_qs, "S");
  EXPECT_FALSE(sb.map().roundTrips(u"C:\\N\\files\\Solo.wav"_qs));
}

// What a Windows walk leaves out is still found by host path: names without
// a Windows form, and everything below linked folders, each folder once
// whatever loops the links make; folders that cannot be listed are reported.
TEST(FolderWalker, WhatTheWindowsWalkLeavesOutIsFoundByHostPath) {
  DriveSandbox sb;
  sb.writeFile(u"C:\\P\\p.vip"_qs);
  sb.writeFile(u"C:\\P\\Звук.vip"_qs);
  sb.writeFile(u"C:\\P\\Audio \\deep\\d.vip"_qs);
  sb.writeFile(u"C:\\Real\\r.vip"_qs);
  sb.writeFile(u"C:\\Real\\Sub\\s.vip"_qs);
  sb.writeFile(u"C:\\Real\\Closed\\c.vip"_qs);
  QFile::link(sb.host(u"C:\\Real"_qs), sb.host(u"C:\\P\\Link"_qs));
  QFile::link(sb.host(u"C:\\Real"_qs), sb.host(u"C:\\P\\Link2"_qs));  // the same folder twice
  QFile::link(sb.host(u"C:\\P"_qs), sb.host(u"C:\\Real\\Back"_qs));   // a loop
  // Links whose own names have no Windows form, to a folder and to a file.
  sb.writeFile(u"C:\\Other\\o.vip"_qs);
  QFile::link(sb.host(u"C:\\Other"_qs), sb.host(u"C:\\P\\Путь"_qs));
  QFile::link(sb.host(u"C:\\Real\\r.vip"_qs), sb.host(u"C:\\P\\Связь.vip"_qs));
  // Names twice in their folder when case is folded, files and folders.
  sb.writeFile(u"C:\\P\\Twin.vip"_qs);
  sb.writeFile(u"C:\\P\\TWIN.vip"_qs);
  sb.writeFile(u"C:\\P\\Dir\\i.vip"_qs);
  sb.writeFile(u"C:\\P\\DIR\\j.vip"_qs);
  sb.writeFile(u"C:\\P\\Звук.wav"_qs);  // not wanted
  const QString closed = QFileInfo(sb.host(u"C:\\Real\\Closed"_qs)).canonicalFilePath();
  listingGate() = [&](const QString& host) { return QFileInfo(host).canonicalFilePath() != closed; };

  FolderIds entered;
  QList<HostFile> files;
  QStringList unlisted, walked;
  Walker().walk(u"C:\\P"_qs, true, [&](const WalkFolder& f) {
    entered.insert({f.extras.device, f.extras.inode});
    for (const DirEntry& e : f.entries)
      if (e.isRegular) walked << f.windowsPathOf(e);
    filesBeyondWalk(f, [](QStringView n) { return n.endsWith(u".vip"); }, entered, files, unlisted);
    return true;
  });
  listingGate() = nullptr;

  EXPECT_EQ(walked, QStringList{u"C:\\P\\p.vip"_qs});
  QStringList found;
  for (const HostFile& h : files) {
    found << (h.windowsPath.isEmpty() ? u"host "_qs + h.hostPath.mid(sb.driveFolder(u'C').size()) : h.windowsPath);
    EXPECT_TRUE(QFileInfo(h.hostPath).isFile()) << h.hostPath.toStdString();
  }
  found.sort();
  EXPECT_EQ(found.join(u" | "_qs).toStdString(),
            "C:\\P\\Link\\Sub\\s.vip | C:\\P\\Link\\r.vip | host /P/Audio /deep/d.vip | host /P/DIR/j.vip | "
            "host /P/Dir/i.vip | host /P/TWIN.vip | host /P/Twin.vip | host /P/Звук.vip | host /P/Путь/o.vip | "
            "host /P/Связь.vip");
  EXPECT_EQ(unlisted, QStringList{u"C:\\P\\Link\\Closed\\"_qs});
}

// A folder that is there but cannot be listed is recorded once, however
// often a keeping walker meets it; one that is not there is not recorded.
TEST(FolderWalker, UnlistedFoldersAreRecordedOnce) {
  DriveSandbox sb;
  sb.writeFile(u"C:\\W\\a\\x.wav"_qs);
  sb.writeFile(u"C:\\W\\b\\y.wav"_qs);
  const QString closed = sb.host(u"C:\\W\\b"_qs);
  listingGate() = [&](const QString& host) { return host != closed; };
  Walker walker(true);
  QStringList visited;
  for (int i = 0; i < 2; ++i)
    walker.walk(u"C:\\W"_qs, true, [&](const WalkFolder& f) {
      visited << f.windowsPath;
      return true;
    });
  listingGate() = nullptr;
  EXPECT_EQ(visited, (QStringList{u"C:\\W\\"_qs, u"C:\\W\\a\\"_qs, u"C:\\W\\"_qs, u"C:\\W\\a\\"_qs}));
  EXPECT_EQ(walker.unlisted(), QStringList{u"C:\\W\\b\\"_qs});
  // A folder that is not there, or a file, is no unreadable folder.
  Walker fresh;
  for (const QString& p : {u"C:\\W\\missing"_qs, u"C:\\W\\a\\x.wav"_qs})
    fresh.walk(p, true, [](const WalkFolder&) { return true; });
  EXPECT_TRUE(fresh.unlisted().isEmpty());
}

}  // namespace

// The file-search engine on a sandbox drive.
#include "search/findfiles.h"
#include "support/fakes.h"
#include "support/sandbox.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace bw::search {
namespace {

using platform::MsgIcon;

using test::paths;

// D:\Lib uses distinct sizes (10 to 70), so a total shows exactly which files were counted. The
// loop link points back at D:\Lib itself, so entering links would walk the same tree again.
class FindFilesTest : public ::testing::Test {
 protected:
  // D:\Lib holds mixed-case names, nested folders, a folder named like a
  // wave file and a link back to itself.
  void SetUp() override {
    file("D:\\Lib\\b.WAV", 10);
    file("D:\\Lib\\A.wav", 20);
    file("D:\\Lib\\c.mp3", 30);
    file("D:\\Lib\\sub\\y.txt", 40);
    file("D:\\Lib\\sub\\Take01.wav", 50);
    file("D:\\Lib\\sub\\Deep\\x.Wav", 60);
    file("D:\\Lib\\Takes.wav\\t1.wav", 70);
    ASSERT_TRUE(QFile::link(sandbox.host("D:\\Lib"), sandbox.host("D:\\Lib\\loop")));
  }

  // Writes size bytes of 'x' at the Windows path inside the sandbox, so each file's size is known
  // exactly.
  void file(const char* windowsPath, int size) {
    sandbox.writeFile(QString::fromUtf8(windowsPath), QByteArray(size, 'x'));
  }

  // Records the events of the engine.
  void record(cFindFiles& f) {
    // All three callbacks are replaced. events then reads "init", each collected path in the order
    // found, then "end".
    f.InitSearch = [this] { events.append(QStringLiteral("init")); };
    f.EndSearch = [this] { events.append(QStringLiteral("end")); };
    f.GetFile = [this](const QString& p) { events.append(p); };
  }

  test::DriveSandbox sandbox;
  test::ScriptedPump pump;
  test::ManualClock clock;
  test::ScriptedDialogs dialogs;
  QStringList events;
};

TEST_F(FindFilesTest, WalksDepthFirstInNameOrderWithoutFollowingLinks) {
  cFindFiles f(pump, clock, dialogs);
  record(f);
  // The arguments are the start folder, the pattern, the searched name and the name option; 1
  // means "contains", as the name test below shows.
  f.Find(QStringLiteral("D:\\Lib"), QStringLiteral("*.wav"), QString(), 1);
  // Within a folder, files come before subfolders (Take01.wav before Deep), and names sort without
  // case (A.wav before b.WAV, sub before Takes.wav). Takes.wav matches *.wav but is a folder, so
  // only its contents are collected.
  const QStringList expected = paths({"D:\\Lib\\A.wav", "D:\\Lib\\b.WAV", "D:\\Lib\\sub\\Take01.wav",
                                      "D:\\Lib\\sub\\Deep\\x.Wav", "D:\\Lib\\Takes.wav\\t1.wav"});
  EXPECT_EQ(f.ColFiles(), expected);
  EXPECT_EQ(events, QStringList{QStringLiteral("init")} + expected + QStringList{QStringLiteral("end")});
  EXPECT_EQ(f.FilesCount(), 5);
  // DirCount counts only folders entered below the start folder.
  EXPECT_EQ(f.DirCount(), 3);  // sub, Deep, Takes.wav; the link is not entered
  // Only collected files are summed: 20+10+50+60+70 = 210. The 30 bytes of c.mp3 are left out.
  EXPECT_EQ(f.TotalSize(), 20 + 10 + 50 + 60 + 70);
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FindFilesTest, PreparesPatterns) {
  file("D:\\Pat\\a.wav", 1);
  file("D:\\Pat\\b.mp3", 1);
  file("D:\\Pat\\C.Mp3", 1);
  file("D:\\Pat\\D.MP3", 1);
  file("D:\\Pat\\e.wave", 1);
  file("D:\\Pat\\noext", 1);
  file("D:\\Pat\\p.vip", 1);
  // ColExtensions shows how the pattern is stored. One part stays whole ("*.vip;" keeps "*.vip").
  // Several parts become bare extensions ("*.wav;*.mp3" gives wav and mp3), compared without case
  // and with empty parts skipped. An empty pattern or a lone ";" becomes "*.*", which also matches
  // noext. e.wave never matches wav, because the extension must be equal.
  struct Case {
    const char* pattern;
    QStringList extensions;
    QStringList found;
  } cases[] = {
      {"*.vip", paths({"*.vip"}), paths({"p.vip"})},
      {"*.vip;", paths({"*.vip"}), paths({"p.vip"})},
      {"*.wav;*.mp3", paths({"wav", "mp3"}), paths({"a.wav", "b.mp3", "C.Mp3", "D.MP3"})},
      {"*.wav;*.mp3;", paths({"wav", "mp3"}), paths({"a.wav", "b.mp3", "C.Mp3", "D.MP3"})},
      {"wav;;mp3", paths({"wav", "mp3"}), paths({"a.wav", "b.mp3", "C.Mp3", "D.MP3", "noext"})},
      {"", paths({"*.*"}), paths({"a.wav", "b.mp3", "C.Mp3", "D.MP3", "e.wave", "noext", "p.vip"})},
      {";", paths({"*.*"}), paths({"a.wav", "b.mp3", "C.Mp3", "D.MP3", "e.wave", "noext", "p.vip"})},
      {"c.MP3", paths({"c.MP3"}), paths({"C.Mp3"})},  // one name: that file only
  };
  cFindFiles f(pump, clock, dialogs);
  // One engine serves every case, so each Find must start with an empty ColFiles and replace the
  // stored extensions.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    // The start folder already ends in "\", yet each collected path has a single backslash before
    // the name.
    f.Find(QStringLiteral("D:\\Pat\\"), QString::fromUtf8(c.pattern), QString(), 1);
    EXPECT_EQ(f.ColExtensions(), c.extensions);
    QStringList expected;
    for (const QString& n : c.found) expected.append(QStringLiteral("D:\\Pat\\") + n);
    EXPECT_EQ(f.ColFiles(), expected);
  }
}

TEST_F(FindFilesTest, MatchesTheSearchedNameWithoutCase) {
  const QStringList all = paths({"D:\\Lib\\A.wav", "D:\\Lib\\b.WAV", "D:\\Lib\\c.mp3",
                                 "D:\\Lib\\sub\\Take01.wav", "D:\\Lib\\sub\\y.txt",
                                 "D:\\Lib\\sub\\Deep\\x.Wav", "D:\\Lib\\Takes.wav\\t1.wav"});
  // The pattern is empty, so every file is a candidate and only the name decides. Both options
  // ignore case, and only the part before the extension is compared: "a" equals A.wav, while
  // "TAKE" is only contained in Take01.
  struct Case {
    const char* name;
    int option;
    QStringList found;
  } cases[] = {
      {"", 1, all},  // an empty name is contained in every name
      {"", 0, {}},   // and equal to none
      {"a", 0, paths({"D:\\Lib\\A.wav"})},
      {" B ", 0, paths({"D:\\Lib\\b.WAV"})},  // blanks around the name are ignored
      {"b.wav", 0, {}},                          // the extension is not part of the name
      {"TAKE", 1, paths({"D:\\Lib\\sub\\Take01.wav"})},
      {"take", 0, {}},
      {"X", 2, paths({"D:\\Lib\\sub\\Deep\\x.Wav"})},  // any option but 1 means equal
  };
  cFindFiles f(pump, clock, dialogs);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + std::to_string(c.option));
    // An empty pattern means "*.*" here, so the name alone filters the whole D:\Lib tree.
    f.Find(QStringLiteral("D:\\Lib"), QString(), QString::fromUtf8(c.name), c.option);
    EXPECT_EQ(f.ColFiles(), c.found);
  }
}

TEST_F(FindFilesTest, FolderNamedLikeAPatternIsSearchedButNeverCollected) {
  file("D:\\V\\x.vip\\inner.vip", 5);
  file("D:\\V\\song.vip", 5);
  cFindFiles f(pump, clock, dialogs);
  f.Find(QStringLiteral("D:\\V"), QStringLiteral("*.vip"), QString(), 1);
  // x.vip matches *.vip but is a folder. It is entered for inner.vip and never collected itself.
  EXPECT_EQ(f.ColFiles(), paths({"D:\\V\\song.vip", "D:\\V\\x.vip\\inner.vip"}));
}

TEST_F(FindFilesTest, WithoutSubfoldersSearchesOnlyTheFolder) {
  cFindFiles f(pump, clock, dialogs);
  f.setSearchSubDirs(false);
  f.Find(QStringLiteral("D:\\Lib"), QStringLiteral("*.wav"), QString(), 1);
  // With subfolders off, only D:\Lib's own .wav files are found, and DirCount stays 0 because no
  // folder is entered.
  EXPECT_EQ(f.ColFiles(), paths({"D:\\Lib\\A.wav", "D:\\Lib\\b.WAV"}));
  EXPECT_EQ(f.DirCount(), 0);
}

TEST_F(FindFilesTest, EmptyFolderSearchesEveryDrive) {
  file("C:\\t1.wav", 1);
  cFindFiles f(pump, clock, dialogs);
  // An empty folder walks every sandbox drive, C before D. The single name T1.WAV matches t1.wav
  // without case in any folder, including inside Takes.wav.
  f.Find(QString(), QStringLiteral("T1.WAV"), QString(), 1);
  EXPECT_EQ(f.ColFiles(), paths({"C:\\t1.wav", "D:\\Lib\\Takes.wav\\t1.wav"}));
}

TEST_F(FindFilesTest, MissingFolderFindsNothing) {
  cFindFiles f(pump, clock, dialogs);
  record(f);
  f.Find(QStringLiteral("D:\\Nowhere"), QString(), QString(), 1);
  f.Find(QStringLiteral("Q:\\"), QString(), QString(), 1);
  EXPECT_TRUE(f.ColFiles().isEmpty());
  // Even a missing folder or an unknown drive fires init and end once each and collects nothing.
  EXPECT_EQ(events, paths({"init", "end", "init", "end"}));
}

// Subfolders are off in this test, so the candidates are A.wav 20, b.WAV 10 and c.mp3 30. A bound
// of 0 means no bound, and a file equal to a bound passes: min 20 keeps 20 and 30, and max 20
// keeps 10 and 20.
TEST_F(FindFilesTest, SizeBoundsAreInclusive) {
  struct Case {
    qint64 min, max;
    QStringList found;
  } cases[] = {
      {0, 0, paths({"D:\\Lib\\A.wav", "D:\\Lib\\b.WAV", "D:\\Lib\\c.mp3"})},
      {20, 0, paths({"D:\\Lib\\A.wav", "D:\\Lib\\c.mp3"})},
      {0, 20, paths({"D:\\Lib\\A.wav", "D:\\Lib\\b.WAV"})},
      {20, 20, paths({"D:\\Lib\\A.wav"})},
  };
  cFindFiles f(pump, clock, dialogs);
  f.setSearchSubDirs(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    f.setMinFileSize(0);
    f.setMaxFileSize(c.max);
    f.setMinFileSize(c.min);
    f.Find(QStringLiteral("D:\\Lib"), QString(), QString(), 1);
    EXPECT_EQ(f.ColFiles(), c.found);
  }
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FindFilesTest, ContradictingSizeBoundIsRefusedWithAMessage) {
  cFindFiles f(pump, clock, dialogs);
  f.setMinFileSize(100);
  f.setMaxFileSize(50);
  // Max 50 below min 100 is refused, and max reads 0.
  EXPECT_EQ(f.MaxFileSize(), 0);
  EXPECT_EQ(f.MinFileSize(), 100);
  f.setMaxFileSize(200);
  f.setMinFileSize(300);
  // Min 300 above max 200 is refused, and min reads 0, not its earlier 100. A refused bound ends
  // at 0, not at its previous value.
  EXPECT_EQ(f.MinFileSize(), 0);
  EXPECT_EQ(f.MaxFileSize(), 200);
  f.setMinFileSize(200);  // equal bounds are allowed
  f.setMaxFileSize(0);    // 0 always is
  EXPECT_EQ(f.MinFileSize(), 200);
  // There is one message per refusal. Equal bounds and a max of 0 draw none.
  ASSERT_EQ(dialogs.messages.size(), 2);
  EXPECT_EQ(dialogs.messages[0].text,
            QStringLiteral("El valor máximo no puede ser menor al valor mínimo. cambie el valor de MinFileSize."));
  EXPECT_EQ(dialogs.messages[1].text,
            QStringLiteral("El valor mínimo no puede ser mayor al valor máximo. Cambie el valor de MaxFileSize."));
  for (const auto& m : dialogs.messages) {
    EXPECT_EQ(m.icon, MsgIcon::Exclamation);
    // Both refusals use the exclamation icon and the program title that programTitle returns.
    EXPECT_EQ(m.title, cFindFiles::programTitle());
  }
}

TEST_F(FindFilesTest, FilesOfTwoGigabytesAndMoreKeepTheirSize) {
  // 2^32 + 5 = 4294967301 bytes, past any 32-bit size. The minimum 2^31 keeps this file and drops
  // small.wav (10 bytes), and TotalSize must still equal the full size as a double.
  const qint64 big = (qint64(1) << 32) + 5;
  sandbox.makeFolder(QStringLiteral("D:\\Big"));
  QFile h(sandbox.host(QStringLiteral("D:\\Big\\huge.wav")));
  ASSERT_TRUE(h.open(QIODevice::WriteOnly));
  ASSERT_TRUE(h.resize(big));  // sparse
  h.close();
  file("D:\\Big\\small.wav", 10);
  cFindFiles f(pump, clock, dialogs);
  f.setMinFileSize(qint64(1) << 31);
  f.Find(QStringLiteral("D:\\Big"), QString(), QString(), 1);
  EXPECT_EQ(f.ColFiles(), paths({"D:\\Big\\huge.wav"}));
  EXPECT_EQ(f.TotalSize(), double(big));
}

TEST_F(FindFilesTest, AttributeWordMustMatchExactly) {
  file("D:\\Attr\\normal.wav", 1);
  file("D:\\Attr\\locked.wav", 1);
  file("D:\\Attr\\.hidden.wav", 1);
  // Only the owner-read permission is left, so the file has no write bit; the engine must report
  // that as read-only.
  QFile::setPermissions(sandbox.host(QStringLiteral("D:\\Attr\\locked.wav")), QFile::ReadOwner);
  struct Case {
    qint32 set;  // -1 = filter off
    QStringList found;
  } cases[] = {
      {-1, paths({"D:\\Attr\\.hidden.wav", "D:\\Attr\\locked.wav", "D:\\Attr\\normal.wav"})},
      {0, paths({"D:\\Attr\\normal.wav"})},  // archive only
      {1, paths({"D:\\Attr\\locked.wav"})},  // read-only + archive
      {2, paths({"D:\\Attr\\.hidden.wav"})}, // hidden + archive
  };
  cFindFiles f(pump, clock, dialogs);
  // The -1 case must stay first. It relies on the engine's starting attribute word of 0, and the
  // loop never sets it back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    if (c.set < 0) {
      EXPECT_EQ(f.Attributes(), 0);
    } else {
      f.setAttributes(c.set);
      // setAttributes stores the given word plus 32, so setting 1 reads back as 33. A file then
      // passes only if its word is exactly that.
      EXPECT_EQ(f.Attributes(), c.set + 32);
    }
    f.Find(QStringLiteral("D:\\Attr"), QString(), QString(), 1);
    EXPECT_EQ(f.ColFiles(), c.found);
  }
}

// Files are stamped at noon and at 23:59, and every bound sits at midnight. day1 as the lower
// bound keeps old.wav, while day2 drops it. day1 as the upper bound still keeps old.wav, and day3
// keeps recent.wav, so an upper bound covers its whole day.
TEST_F(FindFilesTest, DateBoundsAreWholeDaysAndInclusive) {
  const QDateTime old(QDate(2020, 3, 15), QTime(12, 0));
  const QDateTime recent(QDate(2021, 6, 1), QTime(23, 59));
  file("D:\\Dates\\old.wav", 1);
  file("D:\\Dates\\recent.wav", 1);
  for (auto [name, t] : {std::pair{"D:\\Dates\\old.wav", old}, std::pair{"D:\\Dates\\recent.wav", recent}}) {
    QFile h(sandbox.host(QString::fromUtf8(name)));
    ASSERT_TRUE(h.open(QIODevice::ReadWrite));
    ASSERT_TRUE(h.setFileTime(t, QFileDevice::FileModificationTime));
  }
  const QDateTime day1(QDate(2020, 3, 15), QTime(0, 0)), day2(QDate(2020, 3, 16), QTime(0, 0));
  const QDateTime day3(QDate(2021, 6, 1), QTime(0, 0));
  struct Case {
    QDateTime from, to;
    QStringList found;
  } cases[] = {
      {{}, {}, paths({"D:\\Dates\\old.wav", "D:\\Dates\\recent.wav"})},
      {day1, {}, paths({"D:\\Dates\\old.wav", "D:\\Dates\\recent.wav"})},
      {day2, {}, paths({"D:\\Dates\\recent.wav"})},
      {{}, day1, paths({"D:\\Dates\\old.wav"})},
      {{}, day3, paths({"D:\\Dates\\old.wav", "D:\\Dates\\recent.wav"})},
      {day2, QDateTime(QDate(2021, 5, 31), QTime(0, 0)), {}},
  };
  cFindFiles f(pump, clock, dialogs);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.toString().toStdString() + " .. " + c.to.toString().toStdString());
    // These are plain public fields, and a null QDateTime means no bound on that side.
    f.DateLastModifiedFrom = c.from;
    f.DateLastModifiedTo = c.to;
    f.Find(QStringLiteral("D:\\Dates"), QString(), QString(), 1);
    EXPECT_EQ(f.ColFiles(), c.found);
  }
  // A creation bound in the future rejects every file.
  f.DateLastModifiedFrom = f.DateLastModifiedTo = QDateTime();
  // Every sandbox file was created during the test, so a creation lower bound two days ahead
  // passes none. The modified bounds are cleared first so that only this bound acts.
  f.DateCreationFrom = QDateTime::currentDateTime().addDays(2);
  f.Find(QStringLiteral("D:\\Dates"), QString(), QString(), 1);
  EXPECT_TRUE(f.ColFiles().isEmpty());
}

TEST_F(FindFilesTest, StopFromAnEventEndsBeforeTheNextFolder) {
  cFindFiles f(pump, clock, dialogs);
  record(f);
  // StopSearch is called from the first file found, yet the folder being listed still delivers
  // b.WAV before the walk ends.
  f.GetFile = [&](const QString& p) {
    events.append(p);
    f.StopSearch();
  };
  f.Find(QStringLiteral("D:\\Lib"), QStringLiteral("*.wav"), QString(), 1);
  // The folder being listed is finished; no subfolder is entered.
  EXPECT_EQ(f.ColFiles(), paths({"D:\\Lib\\A.wav", "D:\\Lib\\b.WAV"}));
  EXPECT_EQ(events.count(QStringLiteral("end")), 1);
  EXPECT_EQ(events.last(), QStringLiteral("end"));
  // StopSearch is called twice, once per collected file, and each call yields once. The clock does
  // not move, so no time-based yield is added.
  EXPECT_EQ(pump.count, 2);  // StopSearch yields once per call

  // Searching again without the stopping callback finds all 5 files, so the earlier stop did not
  // carry over.
  f.GetFile = nullptr;
  f.Find(QStringLiteral("D:\\Lib"), QStringLiteral("*.wav"), QString(), 1);
  EXPECT_EQ(f.FilesCount(), 5);
}

TEST_F(FindFilesTest, StopBetweenSearchesIsForgotten) {
  cFindFiles f(pump, clock, dialogs);
  // A stop asked for before Find is cleared when Find starts.
  f.StopSearch();
  f.Find(QStringLiteral("D:\\Lib"), QStringLiteral("*.wav"), QString(), 1);
  EXPECT_EQ(f.FilesCount(), 5);
}

TEST_F(FindFilesTest, QuittingEndsTheSearch) {
  platform::OperationState state;
  cFindFiles f(pump, clock, dialogs, &state);
  // Setting quitting in the shared OperationState acts like a stop: D:\Lib's own two files are
  // collected, and no subfolder is entered.
  f.GetFile = [&](const QString&) { state.quitting = true; };
  f.Find(QStringLiteral("D:\\Lib"), QStringLiteral("*.wav"), QString(), 1);
  EXPECT_EQ(f.FilesCount(), 2);
}

TEST_F(FindFilesTest, FolderVanishingMidWalkEndsNormally) {
  cFindFiles f(pump, clock, dialogs);
  record(f);
  f.GetFile = [&](const QString& p) {
    events.append(p);
    // The first file found deletes sub from under the walk. sub is then skipped without a message,
    // Takes.wav is still walked, and end fires once.
    QDir(sandbox.host(QStringLiteral("D:\\Lib\\sub"))).removeRecursively();
  };
  f.Find(QStringLiteral("D:\\Lib"), QStringLiteral("*.wav"), QString(), 1);
  EXPECT_EQ(f.ColFiles(), paths({"D:\\Lib\\A.wav", "D:\\Lib\\b.WAV", "D:\\Lib\\Takes.wav\\t1.wav"}));
  EXPECT_EQ(events.count(QStringLiteral("end")), 1);
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FindFilesTest, InvalidSearchedNameIsRefusedAndKeepsThePreviousResults) {
  cFindFiles f(pump, clock, dialogs);
  f.Find(QStringLiteral("D:\\Lib"), QStringLiteral("*.wav"), QString(), 1);
  const QStringList before = f.ColFiles();
  for (const char* name : {"a:b", "a\\b", "a/b", "*", "a?", "x|y", "<", ">"}) {
    SCOPED_TRACE(name);
    events.clear();
    dialogs.messages.clear();
    record(f);
    f.Find(QStringLiteral("D:\\Lib"), QString(), QString::fromUtf8(name), 1);
    // A refused name fires only "end", never "init". It shows one critical message, and ColFiles
    // and FilesCount keep the previous search's results.
    EXPECT_EQ(events, QStringList{QStringLiteral("end")});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("El nombre de archivo no puede contener ninguno de estos caracteres : / \\ * ? : | < > "));
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Error en nombre de archivo"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(f.ColFiles(), before);
    EXPECT_EQ(f.FilesCount(), 5);
  }
}

TEST_F(FindFilesTest, YieldsByTimeNotPerFolder) {
  cFindFiles f(pump, clock, dialogs);
  f.Find(QStringLiteral("D:\\Lib"), QString(), QString(), 1);
  // Yields depend on elapsed time: with the clock standing still the pump never runs. Once each
  // step advances it by 50 ms, at least one yield happens.
  EXPECT_EQ(pump.count, 0);  // the clock stands still: nothing to catch up with
  clock.stepMs = 50;
  f.Find(QStringLiteral("D:\\Lib"), QString(), QString(), 1);
  EXPECT_GT(pump.count, 0);
}

TEST_F(FindFilesTest, FileDateTimeOptions) {
  const QDateTime t(QDate(2021, 6, 1), QTime(13, 45, 30));
  {
    QFile h(sandbox.host(QStringLiteral("D:\\Lib\\A.wav")));
    ASSERT_TRUE(h.open(QIODevice::ReadWrite));
    ASSERT_TRUE(h.setFileTime(t, QFileDevice::FileModificationTime));
  }
  cFindFiles f(pump, clock, dialogs);
  // The path is matched without case (a.WAV finds A.wav). Option 1 gives the modification date at
  // midnight.
  EXPECT_EQ(f.GetFileDateTime(QStringLiteral("D:\\Lib\\a.WAV"), 1), QDateTime(QDate(2021, 6, 1), QTime(0, 0)));
  // Option 4 keeps only hours and minutes, on the fixed base day, so 13:45:30 becomes 13:45.
  // Option 7 gives the full time, and a wildcard path (A.w*) finds the same file.
  EXPECT_EQ(f.GetFileDateTime(QStringLiteral("D:\\Lib\\A.wav"), 4), QDateTime(QDate(1899, 12, 30), QTime(13, 45)));
  EXPECT_EQ(f.GetFileDateTime(QStringLiteral("D:\\Lib\\A.wav"), 7), t);
  EXPECT_EQ(f.GetFileDateTime(QStringLiteral("D:\\Lib\\A.w*"), 7), t);
  // An option outside those used here, such as 9 or -1, and a missing file all give an invalid
  // QDateTime.
  EXPECT_FALSE(f.GetFileDateTime(QStringLiteral("D:\\Lib\\A.wav"), 9).isValid());
  EXPECT_FALSE(f.GetFileDateTime(QStringLiteral("D:\\Lib\\A.wav"), -1).isValid());
  EXPECT_FALSE(f.GetFileDateTime(QStringLiteral("D:\\Lib\\none.wav"), 1).isValid());
}

TEST(FindFilesDrives, DrivesAndLabels) {
  // The sandbox has drives A, C and E. A label comes from the .windows-label file in a drive's
  // root and is read after refresh.
  test::DriveSandbox sandbox(QStringLiteral("ACE"));
  sandbox.writeFile(QStringLiteral("E:\\.windows-label"), "AUDIO");
  sandbox.refresh();
  EXPECT_EQ(cFindFiles::pvGetDrives(), paths({"A:\\", "C:\\", "E:\\"}));
  // The drive may be written as a bare letter, with a colon, with a backslash, or in lower case.
  // The label is both returned and written to the label pointer.
  for (const char* d : {"E", "E:", "E:\\", "e:"}) {
    SCOPED_TRACE(d);
    qint32 serial = -1;
    QString label, fs;
    EXPECT_EQ(cFindFiles::GetDriveInfo(QString::fromUtf8(d), &serial, &label, &fs), QStringLiteral("AUDIO"));
    EXPECT_EQ(label, QStringLiteral("AUDIO"));
  }
  // A drive without a label file gives an empty string.
  EXPECT_EQ(cFindFiles::GetDriveInfo(QStringLiteral("C")), QString());  // no label
  QString label = QStringLiteral("stale");
  // The out-pointers are optional. For an unknown drive the given label is cleared, not left as it
  // was.
  EXPECT_EQ(cFindFiles::GetDriveInfo(QStringLiteral("Q:\\"), nullptr, &label), QString());
  EXPECT_EQ(label, QString());
  EXPECT_TRUE(cFindFiles::IsDirectory(QStringLiteral("E:\\")));
  EXPECT_FALSE(cFindFiles::IsDirectory(QStringLiteral("E:\\.windows-label")));
}

}  // namespace
}  // namespace bw::search

// The recursive lister of the disk scan.
#include "search/lister.h"
#include "support/sandbox.h"

#include <QFile>
#include <gtest/gtest.h>

namespace bw::search {
namespace {

using test::paths;

// D:\P holds files of 10, 20, 5, 30, 40 and 50 bytes, a folder Takes.wav that matches *.wav, and a
// link loop.wav back to D:\P. D:\Empty has three folders and no file.
class ListerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file("D:\\P\\b.wav", 10);
    file("D:\\P\\A.WAV", 20);
    file("D:\\P\\notes.txt", 5);
    file("D:\\P\\Takes.wav\\t1.wav", 30);
    file("D:\\P\\Takes.wav\\deep\\t2.Wav", 40);
    file("D:\\P\\x\\skip.mp3", 50);
    sandbox.makeFolder(QStringLiteral("D:\\Empty\\a\\b"));
    sandbox.makeFolder(QStringLiteral("D:\\Empty\\c"));
    ASSERT_TRUE(QFile::link(sandbox.host("D:\\P"), sandbox.host("D:\\P\\loop.wav")));
  }
  void file(const char* windowsPath, int size) {
    sandbox.writeFile(QString::fromUtf8(windowsPath), QByteArray(size, 'x'));
  }
  test::DriveSandbox sandbox;
};

TEST_F(ListerTest, ListsFilesDepthFirstAndNeverFolders) {
  // RecorrerArchivos returns the total size as a double and adds to the caller's counters and
  // list. For D:\P the three folders are Takes.wav, deep and x, and loop.wav is not entered. The
  // .wav total is 20+10+30+40 = 100.
  struct Case {
    const char* folder;
    const char* pattern;
    QStringList items;
    qint64 files, folders;
    double total;
  } cases[] = {
      // The folder Takes.wav is scanned but not listed; the link loop.wav is neither.
      {"D:\\P", "*.wav",
       paths({"D:\\P\\A.WAV", "D:\\P\\b.wav", "D:\\P\\Takes.wav\\t1.wav", "D:\\P\\Takes.wav\\deep\\t2.Wav"}), 4, 3,
       100},
      {"D:\\P\\", "*.mp3", paths({"D:\\P\\x\\skip.mp3"}), 1, 3, 50},
      {"D:\\P", "a.wav", paths({"D:\\P\\A.WAV"}), 1, 3, 20},
      // An empty tree adds nothing but still counts its folders.
      {"D:\\Empty", "*.wav", {}, 0, 3, 0},
      {"D:\\Missing", "*.wav", {}, 0, 0, 0},
      {"Q:\\", "*.wav", {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " " + c.pattern);
    QString carpeta = QString::fromUtf8(c.folder);
    qint64 files = 0, folders = 0;
    QStringList list;
    EXPECT_EQ(RecorrerArchivos(carpeta, QString::fromUtf8(c.pattern), files, folders, list), c.total);
    // carpeta is passed by reference and always left ending in "\", even for a missing folder or
    // an unknown drive.
    EXPECT_TRUE(carpeta.endsWith(u'\\'));
    EXPECT_EQ(list, c.items);
    EXPECT_EQ(files, c.files);
    EXPECT_EQ(folders, c.folders);
  }
}

// The counters start at 7 and 1 to show they are added to, not reset. Files end at 7+1+1 = 9 and
// folders at 1+3+3 = 7.
TEST_F(ListerTest, AddsToTheCallersListAndCounters) {
  QString carpeta = QStringLiteral("D:\\P");
  qint64 files = 7, folders = 1;
  QStringList list{QStringLiteral("first")};
  RecorrerArchivos(carpeta, QStringLiteral("*.txt"), files, folders, list);
  EXPECT_EQ(carpeta, QStringLiteral("D:\\P\\"));
  // carpeta already ends in "\" from the first call and is left unchanged.
  RecorrerArchivos(carpeta, QStringLiteral("*.mp3"), files, folders, list);
  EXPECT_EQ(carpeta, QStringLiteral("D:\\P\\"));
  EXPECT_EQ(list, paths({"first", "D:\\P\\notes.txt", "D:\\P\\x\\skip.mp3"}));
  EXPECT_EQ(files, 9);
  EXPECT_EQ(folders, 7);
}

TEST_F(ListerTest, FilesOfTwoGigabytesAndMoreCountWithTheirSize) {
  // 2^31 + 3 = 2147483651 bytes, just past the signed 32-bit range. The returned total must still
  // equal it exactly.
  const qint64 big = (qint64(1) << 31) + 3;
  sandbox.makeFolder(QStringLiteral("D:\\Big"));
  QFile h(sandbox.host(QStringLiteral("D:\\Big\\huge.wav")));
  ASSERT_TRUE(h.open(QIODevice::WriteOnly));
  ASSERT_TRUE(h.resize(big));  // sparse
  h.close();
  QString carpeta = QStringLiteral("D:\\Big");
  qint64 files = 0, folders = 0;
  QStringList list;
  EXPECT_EQ(RecorrerArchivos(carpeta, QStringLiteral("*.wav"), files, folders, list), double(big));
}

// QuitarNulos cuts its argument in place at the first NUL and returns the result. "ab\0cd\0"
// becomes "ab", a leading NUL gives an empty string, and a string without NUL is unchanged.
TEST(QuitarNulos, CutsAtTheFirstNul) {
  struct Case {
    QString in, out;
  } cases[] = {
      {QStringLiteral("abc"), QStringLiteral("abc")},
      {QString::fromUtf16(u"ab\0cd\0", 6), QStringLiteral("ab")},
      {QString::fromUtf16(u"\0x", 2), QString()},
      {QString(), QString()},
  };
  for (Case& c : cases) {
    QString s = c.in;
    EXPECT_EQ(QuitarNulos(s), c.out);
    EXPECT_EQ(s, c.out);
  }
}

}  // namespace
}  // namespace bw::search

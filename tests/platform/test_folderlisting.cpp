// What the program knows of a folder's names: its own changes written in,
// everything else seen through the folder's times.
#include "platform/copyfile.h"
#include "platform/drivemap.h"
#include "platform/folderlisting.h"
#include "support/sandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace bw::platform;
using bw::test::DriveSandbox;

namespace {

QByteArray enc(const QString& s) { return QFile::encodeName(s); }

void touch(const QString& hostPath) {
  QFile f(hostPath);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Waits until every change made so far has settled: a listing taken after it
// is trusted for as long as the folder's times stay.
void settle() { QThread::msleep(250); }

QString found(const QString& folder, const QString& name) {
  const FolderNames* names = FolderListings::instance().namesIn(folder);
  return names ? names->find(name) : QStringLiteral("<no folder>");
}

struct Folder {
  DriveSandbox sb;
  QString host;
  Folder() {
    sb.writeFile(QStringLiteral("C:\\Back\\Uno.wav"), "1");
    sb.writeFile(QStringLiteral("C:\\Back\\Dos.wav"), "2");
    host = QFileInfo(sb.host(QStringLiteral("C:\\Back"))).canonicalFilePath();
    settle();
    EXPECT_EQ(found(host, QStringLiteral("UNO.WAV")), QStringLiteral("Uno.wav"));  // listed, and trusted
  }
  QString path(const char* name) const { return host + u'/' + QString::fromUtf8(name); }
};

// The program's own changes, written in through OwnChange, are what the
// next look finds, in any case.
TEST(FolderListing, OwnChangesAreFound) {
  Folder f;
  {
    OwnChange change(f.host);
    touch(f.path("Tres.wav"));
    change.added(QStringLiteral("Tres.wav"));
  }
  {
    OwnChange change(f.host);
    ASSERT_EQ(::unlink(enc(f.path("Uno.wav")).constData()), 0);
    change.removed(QStringLiteral("Uno.wav"));
  }
  {
    OwnChange change(f.host);
    ASSERT_EQ(::rename(enc(f.path("Dos.wav")).constData(), enc(f.path("DOS.wav")).constData()), 0);
    change.removed(QStringLiteral("Dos.wav"));
    change.added(QStringLiteral("DOS.wav"));
  }
  EXPECT_EQ(found(f.host, QStringLiteral("tres.WAV")), QStringLiteral("Tres.wav"));
  EXPECT_EQ(found(f.host, QStringLiteral("uno.wav")), QString());
  EXPECT_EQ(found(f.host, QStringLiteral("dos.wav")), QStringLiteral("DOS.wav"));
  // Through the drive map, as the copy and the path update look names up.
  EXPECT_EQ(f.sb.map().toHost(QStringLiteral("C:\\BACK\\TRES.WAV")), f.path("Tres.wav"));
  EXPECT_EQ(f.sb.map().toHost(QStringLiteral("C:\\BACK\\UNO.WAV")), f.path("UNO.WAV"));
}

// Changes made by others, after the listing or between it and one of the
// program's own changes, are seen at the next look.
TEST(FolderListing, ChangesMadeByOthersAreSeen) {
  struct Case {
    const char* name;
    std::function<void(const Folder&)> change;
    const char* look;      // the name looked up
    const char* expected;  // the host name found; empty: none
  };
  const Case cases[] = {
      {"a file made", [](const Folder& f) { touch(f.path("TRES.wav")); }, "tres.wav", "TRES.wav"},
      {"a file removed", [](const Folder& f) { ::unlink(enc(f.path("Uno.wav")).constData()); }, "uno.wav", ""},
      {"a file renamed to another case",
       [](const Folder& f) { ::rename(enc(f.path("Dos.wav")).constData(), enc(f.path("dos.WAV")).constData()); },
       "DOS.WAV", "dos.WAV"},
      {"a twin in another case", [](const Folder& f) { touch(f.path("UNO.WAV")); }, "uno.wav", "UNO.WAV"},
      {"the folder replaced by another",
       [](const Folder& f) {
         ::rename(enc(f.host).constData(), enc(f.host + ".viejo").constData());
         QDir().mkpath(f.host);
         touch(f.path("Nuevo.wav"));
       },
       "NUEVO.wav", "Nuevo.wav"},
  };
  for (const Case& c : cases) {
    for (const bool thenOwnChange : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (thenOwnChange ? ", then an own change" : ""));
      Folder f;
      c.change(f);
      if (thenOwnChange) {
        OwnChange change(f.host);
        touch(f.path("Propio.wav"));
        change.added(QStringLiteral("Propio.wav"));
      }
      EXPECT_EQ(found(f.host, QString::fromUtf8(c.look)), QString::fromUtf8(c.expected));
      if (thenOwnChange) { EXPECT_EQ(found(f.host, QStringLiteral("propio.wav")), QStringLiteral("Propio.wav")); }
    }
  }
}

// A file another program makes in the same instant as the program's own
// change leaves the folder's times as they were; it is seen once that
// instant has settled.
TEST(FolderListing, AChangeInTheSameInstantAsAnOwnChangeIsSeenOnceSettled) {
  Folder f;
  {
    OwnChange change(f.host);
    touch(f.path("Propio.wav"));
    change.added(QStringLiteral("Propio.wav"));
  }
  touch(f.path("AJENO.wav"));
  QElapsedTimer t;
  t.start();
  while (found(f.host, QStringLiteral("ajeno.wav")).isEmpty() && t.elapsed() < 5000) QThread::msleep(20);
  EXPECT_EQ(found(f.host, QStringLiteral("ajeno.wav")), QStringLiteral("AJENO.wav"));
}

// A backup folder the program fills with its copies: a file another program
// puts there meanwhile, in any case, keeps its name; a copy of that name is
// declined, never made beside it.
TEST(FolderListing, ACopyNeverTakesTheNameOfAFileOthersPutInItsFolder) {
  DriveSandbox sb;
  for (int i = 0; i < 4; ++i) sb.writeFile(QStringLiteral("C:\\Audio\\Toma %1.wav").arg(i), QByteArray(10, char('a' + i)));
  sb.makeFolder(QStringLiteral("D:\\Back"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(CopiarArchivo(QStringLiteral("C:\\Audio\\Toma %1.wav").arg(i), QStringLiteral("D:\\Back")).ok());
  sb.writeFile(QStringLiteral("D:\\Back\\TOMA 3.WAV"), "ajeno");
  settle();
  const CopyResult r = CopiarArchivo(QStringLiteral("C:\\Audio\\Toma 3.wav"), QStringLiteral("D:\\Back"),
                                     {.replace = ReplacePolicy::Never});
  EXPECT_EQ(r.outcome, CopyOutcome::Declined);
  QStringList names = QDir(sb.host(QStringLiteral("D:\\Back"))).entryList(QDir::Files);
  names.sort();
  EXPECT_EQ(names, QStringList({QStringLiteral("TOMA 3.WAV"), QStringLiteral("Toma 0.wav"),
                                QStringLiteral("Toma 1.wav"), QStringLiteral("Toma 2.wav")}));
  EXPECT_EQ(sb.readFile(QStringLiteral("D:\\Back\\TOMA 3.WAV")), "ajeno");
}

}  // namespace

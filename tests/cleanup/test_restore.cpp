// Reading the deletion log back and restoring from the backup folder.
#include "cleanup/deletionlog.h"
#include "cleanup/platformcopier.h"
#include "cleanup/restore.h"
#include "support/sandbox.h"
#include "testcopier.h"

#include <QDir>
#include <QFile>
#include <deque>
#include <gtest/gtest.h>

namespace bw::cleanup {
namespace {

using test::paths;

QString u8(const char* s) { return QString::fromUtf8(s); }

TEST(DeletionLogReading, KeepsOnlyAbsoluteMappedPathsWithoutDots) {
  test::DriveSandbox sb(QStringLiteral("CD"));
  struct Case {
    const char* line;
    bool restorable;
  };
  const Case cases[] = {
      {"C:\\Audio\\Demo\\toma1.wav", true},
      {"d:\\x.wav", true},
      {"C:\\Audio\\..\\..\\etc\\passwd", false},
      {"C:\\Audio\\.\\toma.wav", false},
      {"C:\\Audio/../x.wav", false},
      {"Q:\\Audio\\toma.wav", false},   // no such drive
      {"toma.wav", false},              // bare name: never taken from the current folder
      {"\\Audio\\toma.wav", false},
      {"C:Audio\\toma.wav", false},
      {"\\\\server\\share\\toma.wav", false},
      {"C:\\Audio\\", false},           // a folder
      {"C:\\Audio\\to*ma.wav", false},
      {"------", false},
      {"basura sin ruta", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isRestorablePath(u8(c.line)), c.restorable) << c.line;
}

TEST(DeletionLogReading, HeaderDashesPathsAndGarbage) {
  test::DriveSandbox sb(QStringLiteral("CD"));
  struct Case {
    const char* name;
    QStringList lines;
    QString header;
    QStringList paths, rejected;
  };
  const QString h = u8("Archivos borrados  14/03/2026 a las 09:26:53");
  const QString dashes(61, u'-');
  const Case cases[] = {
      {"three paths", {h, dashes, u8("C:\\A\\1.wav"), u8("C:\\A\\2.wav"), u8("D:\\B\\3.mp3")}, h,
       paths({"C:\\A\\1.wav", "C:\\A\\2.wav", "D:\\B\\3.mp3"}), {}},
      {"ends after the header", {h}, h, {}, {}},
      {"ends after the dashes", {h, dashes}, h, {}, {}},
      {"edited by hand", {h, dashes, u8("C:\\A\\1.wav"), QString(), u8("basura"), u8("C:\\A\\..\\..\\x.wav"),
                          u8("Z:\\sin\\unidad.wav"), u8("D:\\B\\3.mp3")},
       h, paths({"C:\\A\\1.wav", "D:\\B\\3.mp3"}), paths({"basura", "C:\\A\\..\\..\\x.wav", "Z:\\sin\\unidad.wav"})},
      {"no header", {u8("C:\\A\\1.wav")}, QString(), paths({"C:\\A\\1.wav"}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LogContents got = readLogLines(c.lines);
    EXPECT_EQ(got.header, c.header);
    EXPECT_EQ(got.paths, c.paths);
    EXPECT_EQ(got.rejected, c.rejected);
  }
}

struct RestoreFixture : ::testing::Test {
  test::DriveSandbox sb{QStringLiteral("CD")};
  test::TestCopier copier;
  QStringList asked;
  std::deque<Reemplazo> answers;
  std::function<Reemplazo(const QString&)> ask = [this](const QString& t) {
    asked << t;
    if (answers.empty()) return Reemplazo::No;
    const Reemplazo r = answers.front();
    answers.pop_front();
    return r;
  };
};

TEST_F(RestoreFixture, CopiesFromTheLogFolderIntoMissingFolders) {
  sb.writeFile(u8("D:\\Copia\\toma1.wav"), "uno");
  sb.writeFile(u8("D:\\Copia\\niño.mp3"), "nino");
  const RestoreOutcome out =
      restaurar(paths({"C:\\Audio\\Demo\\toma1.wav", "C:\\Nueva\\Sub\\niño.mp3", "C:\\Audio\\falta.wav"}),
                u8("D:\\Copia\\"), copier, ask);
  EXPECT_EQ(out.recuperados, 2);
  EXPECT_EQ(out.fallidos, 1);  // no copy of falta.wav in the backup folder
  EXPECT_EQ(out.problemas, paths({"C:\\Audio\\falta.wav"}));
  EXPECT_EQ(sb.readFile(u8("C:\\Audio\\Demo\\toma1.wav")), "uno");
  EXPECT_EQ(sb.readFile(u8("C:\\Nueva\\Sub\\niño.mp3")), "nino");
  EXPECT_FALSE(QFile::exists(sb.host(u8("C:\\Audio\\falta.wav"))));
  EXPECT_TRUE(asked.isEmpty());
}

TEST_F(RestoreFixture, ExistingTargetsAreSkippedWhenEqualAndReplacedOnlyOnYes) {
  sb.writeFile(u8("D:\\Copia\\igual.wav"), "igual");
  sb.writeFile(u8("C:\\A\\igual.wav"), "igual");
  for (const char* n : {"a.wav", "b.wav", "c.wav", "d.wav"}) {
    sb.writeFile(u8("D:\\Copia\\") + u8(n), "copia");
    sb.writeFile(u8("C:\\A\\") + u8(n), "otro");
  }
  const QStringList list = paths({"C:\\A\\igual.wav", "C:\\A\\a.wav", "C:\\A\\b.wav", "C:\\A\\c.wav", "C:\\A\\d.wav"});
  answers = {Reemplazo::No, Reemplazo::SiATodos};
  const RestoreOutcome out = restaurar(list, u8("D:\\Copia\\"), copier, ask);
  EXPECT_EQ(asked, paths({"C:\\A\\a.wav", "C:\\A\\b.wav"}));  // the same bytes are never asked about
  EXPECT_EQ(out.omitidos, 2);
  EXPECT_EQ(out.recuperados, 3);
  EXPECT_EQ(sb.readFile(u8("C:\\A\\a.wav")), "otro");
  for (const char* n : {"b.wav", "c.wav", "d.wav"}) EXPECT_EQ(sb.readFile(u8("C:\\A\\") + u8(n)), "copia") << n;

  for (const char* n : {"a.wav", "b.wav"}) sb.writeFile(u8("C:\\A\\") + u8(n), "otro");
  asked.clear();
  answers = {Reemplazo::NoATodos};
  const RestoreOutcome none = restaurar(paths({"C:\\A\\a.wav", "C:\\A\\b.wav"}), u8("D:\\Copia\\"), copier, ask);
  EXPECT_EQ(asked.size(), 1);
  EXPECT_EQ(none.omitidos, 2);
  EXPECT_EQ(sb.readFile(u8("C:\\A\\b.wav")), "otro");
}

TEST_F(RestoreFixture, AFailedCopyOrAFolderInTheWayIsCounted) {
  sb.writeFile(u8("D:\\Copia\\a.wav"), "a");
  sb.writeFile(u8("D:\\Copia\\b.wav"), "b");
  sb.makeFolder(u8("C:\\A\\b.wav"));
  copier.failFor.insert(u8("a.wav"));
  const RestoreOutcome out = restaurar(paths({"C:\\A\\a.wav", "C:\\A\\b.wav"}), u8("D:\\Copia\\"), copier, ask);
  EXPECT_EQ(out.fallidos, 2);
  EXPECT_EQ(out.recuperados, 0);
}

// A path Windows would read as another one ("Audio " as "Audio") is not
// written: the copy would land on the other file.
TEST_F(RestoreFixture, OnlyPathsThatLeadToOneFileAndBackAreWritten) {
  sb.writeFile(u8("D:\\Copia\\a.wav"), "copia");
  sb.writeFile(u8("C:\\P\\Audio\\a.wav"), "usado");
  sb.makeFolder(u8("C:\\P\\Audio "));
  answers = {Reemplazo::SiATodos};
  const QStringList lookAlikes = paths({"C:\\P\\Audio \\a.wav", "C:\\P\\Audio.\\a.wav", "C:\\P\\...\\Audio\\a.wav"});
  const RestoreOutcome out = restaurar(lookAlikes, u8("D:\\Copia\\"), copier, ask);
  EXPECT_EQ(out.fallidos, 3);
  EXPECT_EQ(out.problemas, lookAlikes);
  EXPECT_TRUE(copier.calls.isEmpty());
  EXPECT_EQ(sb.readFile(u8("C:\\P\\Audio\\a.wav")), "usado");
  EXPECT_FALSE(QFile::exists(sb.host(u8("C:\\P\\Audio \\a.wav"))));
}

}  // namespace
}  // namespace bw::cleanup

namespace bw::cleanup {
namespace {

// The program's own copy behind the clean-up: never replaces unless told,
// replaces when told, and says why it failed.
TEST(PlatformCopierTest, ReplacesOnlyWhenTold) {
  test::DriveSandbox sb(QStringLiteral("CD"));
  sb.writeFile(QStringLiteral("C:\\a.wav"), "nuevo");
  sb.writeFile(QStringLiteral("D:\\a.wav"), "viejo");
  PlatformCopier copier;
  EXPECT_FALSE(copier.copy(QStringLiteral("C:\\a.wav"), QStringLiteral("D:\\a.wav"), false).isEmpty());
  EXPECT_EQ(sb.readFile(QStringLiteral("D:\\a.wav")), "viejo");
  EXPECT_TRUE(copier.copy(QStringLiteral("C:\\a.wav"), QStringLiteral("D:\\a.wav"), true).isEmpty());
  EXPECT_EQ(sb.readFile(QStringLiteral("D:\\a.wav")), "nuevo");
  EXPECT_TRUE(copier.copy(QStringLiteral("C:\\a.wav"), QStringLiteral("D:\\b.wav"), false).isEmpty());
  EXPECT_EQ(sb.readFile(QStringLiteral("D:\\b.wav")), "nuevo");
  EXPECT_FALSE(copier.copy(QStringLiteral("C:\\falta.wav"), QStringLiteral("D:\\c.wav"), false).isEmpty());
}

}  // namespace
}  // namespace bw::cleanup

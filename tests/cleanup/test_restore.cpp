// Reading the deletion log back and restoring from the backup folder.
#include "cleanup/deletionlog.h"
#include "cleanup/platformcopier.h"
#include "cleanup/restore.h"
#include "model/recuperarmodel.h"
#include "support/filesizelimit.h"
#include "support/sandbox.h"
#include "testcopier.h"

#include <QDir>
#include <QFile>
#include <deque>
#include <gtest/gtest.h>

namespace bw::cleanup {
namespace {

using test::paths;

// Turns a UTF-8 literal into a QString, so names such as niño.mp3 keep their letter when compared
// with what the code under test returns.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Each case is one log line and whether isRestorablePath takes it. A line must be a drive letter,
// a colon, a backslash and a file name, on a drive that exists. It must have no . or .. step, no
// forward slash, no wildcard and no trailing backslash.
TEST(DeletionLogReading, KeepsOnlyAbsoluteMappedPathsWithoutDots) {
  // Only drives C and D are set up, which is why Q: is turned down while d: passes in lower case.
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

// readLogLines sorts lines into the header, accepted paths, rejected lines and a cut last line.
// The header and dash lines never land in paths or rejected, and empty lines are dropped without
// being counted as rejected. With no header, the first line is still read as a path.
TEST(DeletionLogReading, HeaderDashesPathsAndGarbage) {
  test::DriveSandbox sb(QStringLiteral("CD"));
  struct Case {
    const char* name;
    QStringList lines;
    QString header;
    QStringList paths, rejected;
    // False says the final line had no line end; in each case here that line then shows up in
    // cortada and in neither paths nor rejected, even a cut dash line.
    bool lastLineWhole = true;
    QString cortada = {};
  };
  // Any header text works; the test only checks that it comes back unchanged in header.
  const QString h = u8("Archivos borrados  14/03/2026 a las 09:26:53");
  // A full dash line, compared with the five-dash line of the last case.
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
      // Cut while its last line was written: that line is no deleted file.
      {"last path cut", {h, dashes, u8("C:\\A\\1.wav"), u8("C:\\A\\2.w")}, h, paths({"C:\\A\\1.wav"}), {}, false,
       u8("C:\\A\\2.w")},
      {"last path cut at its folder", {h, dashes, u8("C:\\A\\")}, h, {}, {}, false, u8("C:\\A\\")},
      {"cut in the dashes", {h, u8("-----")}, h, {}, {}, false, u8("-----")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All four fields are compared on every case, so a line filed in the wrong place fails even
    // when the others are right.
    const LogContents got = readLogLines(c.lines, c.lastLineWhole);
    EXPECT_EQ(got.header, c.header);
    EXPECT_EQ(got.paths, c.paths);
    EXPECT_EQ(got.rejected, c.rejected);
    EXPECT_EQ(got.cortada, c.cortada);
  }
}

// Shared state for restaurar. ask records every path it is asked about in asked and answers from
// answers front to back, so a test scripts the replace questions and then checks which paths
// reached them.
struct RestoreFixture : ::testing::Test {
  test::DriveSandbox sb{QStringLiteral("CD")};
  test::TestCopier copier;
  QStringList asked;
  std::deque<Reemplazo> answers;
  // Captures this, so a test may refill answers or clear asked between calls and the same callback
  // sees the change.
  std::function<Reemplazo(const QString&)> ask = [this](const QString& t) {
    asked << t;
    // Once the script runs out the answer is No, which keeps an existing file rather than writing
    // over it.
    if (answers.empty()) return Reemplazo::No;
    const Reemplazo r = answers.front();
    answers.pop_front();
    return r;
  };
};

// The copy is found by file name alone in the backup folder: D:\Copia\toma1.wav serves
// C:\Audio\Demo\toma1.wav. The missing folders C:\Nueva\Sub are expected to be created, and no
// question is asked since nothing stands at any target.
TEST_F(RestoreFixture, CopiesFromTheLogFolderIntoMissingFolders) {
  sb.writeFile(u8("D:\\Copia\\toma1.wav"), "uno");
  sb.writeFile(u8("D:\\Copia\\niño.mp3"), "nino");
  const RestoreOutcome out =
      restaurar(paths({"C:\\Audio\\Demo\\toma1.wav", "C:\\Nueva\\Sub\\niño.mp3", "C:\\Audio\\falta.wav"}),
                u8("D:\\Copia\\"), copier, ask);
  EXPECT_EQ(out.recuperados, 2);
  EXPECT_EQ(out.fallidos, 1);  // no copy of falta.wav in the backup folder
  EXPECT_EQ(out.problemas,
            (QList<NoRecuperado>{{u8("C:\\Audio\\falta.wav"), u8("no hay copia en la carpeta del registro")}}));
  EXPECT_EQ(sb.readFile(u8("C:\\Audio\\Demo\\toma1.wav")), "uno");
  EXPECT_EQ(sb.readFile(u8("C:\\Nueva\\Sub\\niño.mp3")), "nino");
  // The failed path leaves nothing behind at its target.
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

  // Second call: a and b differ again. The earlier SiATodos does not carry over, since a question
  // is asked. NoATodos keeps a and suppresses the question for b, giving one question and omitidos
  // 2.
  for (const char* n : {"a.wav", "b.wav"}) sb.writeFile(u8("C:\\A\\") + u8(n), "otro");
  asked.clear();
  answers = {Reemplazo::NoATodos};
  const RestoreOutcome none = restaurar(paths({"C:\\A\\a.wav", "C:\\A\\b.wav"}), u8("D:\\Copia\\"), copier, ask);
  EXPECT_EQ(asked.size(), 1);
  EXPECT_EQ(none.omitidos, 2);
  EXPECT_EQ(sb.readFile(u8("C:\\A\\b.wav")), "otro");
}

// A copier error and a folder at the target both count as failures, reported in the order given,
// each with its own reason. The copier's own message, here fallo, follows the prefix.
TEST_F(RestoreFixture, AFailedCopyOrAFolderInTheWayIsCounted) {
  sb.writeFile(u8("D:\\Copia\\a.wav"), "a");
  sb.writeFile(u8("D:\\Copia\\b.wav"), "b");
  // A folder named b.wav blocks its target and is expected among the problems rather than
  // replaced.
  sb.makeFolder(u8("C:\\A\\b.wav"));
  copier.failFor.insert(u8("a.wav"));
  const RestoreOutcome out = restaurar(paths({"C:\\A\\a.wav", "C:\\A\\b.wav"}), u8("D:\\Copia\\"), copier, ask);
  EXPECT_EQ(out.fallidos, 2);
  EXPECT_EQ(out.recuperados, 0);
  EXPECT_EQ(out.problemas, (QList<NoRecuperado>{{u8("C:\\A\\a.wav"), u8("la copia ha fallado: fallo")},
                                                {u8("C:\\A\\b.wav"), u8("hay una carpeta u otro elemento con ese nombre")}}));
}

// The program's own copy on a full drive: the file is named as not restored,
// and no temporary file is left in its folder.
TEST_F(RestoreFixture, AFullDriveLeavesNoTemporaryFile) {
  // 256 KiB against the 64 KiB limit set below, so the real copier cannot finish.
  sb.writeFile(u8("D:\\Copia\\grande.wav"), QByteArray(256 * 1024, 'g'));
  sb.makeFolder(u8("C:\\A"));
  PlatformCopier real;
  RestoreOutcome out;
  {
    // The block ends the limit's life before the folder is inspected.
    test::FileSizeLimit full(64 * 1024);
    out = restaurar(paths({"C:\\A\\grande.wav"}), u8("D:\\Copia\\"), real, ask);
  }
  EXPECT_EQ(out.fallidos, 1);
  ASSERT_EQ(out.problemas.size(), 1);
  EXPECT_TRUE(out.problemas[0].motivo.startsWith(u8("la copia ha fallado: "))) << out.problemas[0].motivo.toStdString();
  // Hidden files are listed too, so a partial file whose name starts with a dot would still fail
  // this check.
  EXPECT_TRUE(QDir(sb.host(u8("C:\\A"))).entryList(QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

// A file with no copy in the backup folder that is still in its place was
// never deleted (a simulated run logs files it neither copies nor deletes):
// not a failure. Only a log all of whose files are so deleted nothing.
TEST_F(RestoreFixture, FilesNeverDeletedAreNoFailure) {
  // Every case logs a.wav, b.wav and c.wav; inPlace files stay at their paths and inBackup files
  // get a copy. A file in place without a copy is omitido and listed in sinBorrar, and one gone
  // without a copy is fallido. nadaBorrado is expected true just in the case where all three are
  // in place.
  struct Case {
    const char* name;
    QStringList inPlace, inBackup;  // file names
    int recuperados, omitidos, fallidos;
    bool nadaBorrado;
  };
  const QStringList names = {u8("a.wav"), u8("b.wav"), u8("c.wav")};
  const Case cases[] = {
      {"simulated run", names, {}, 0, 3, 0, true},
      {"one deleted and backed up", {u8("a.wav"), u8("b.wav")}, {u8("c.wav")}, 1, 2, 0, false},
      {"one gone with no copy", {u8("a.wav"), u8("b.wav")}, {}, 0, 2, 1, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = u8("C:\\Caso%1\\").arg(++n);
    const QString backup = u8("D:\\Copia%1\\").arg(n);
    // The backup folder is made even when a case puts no copy in it.
    sb.makeFolder(backup);
    QStringList logged, inPlace;
    for (const QString& name : names) logged << folder + name;
    for (const QString& name : c.inPlace) {
      inPlace << folder + name;
      sb.writeFile(folder + name, "original");
    }
    for (const QString& name : c.inBackup) sb.writeFile(backup + name, "copia");
    const RestoreOutcome out = restaurar(logged, backup, copier, ask);
    EXPECT_EQ(out.recuperados, c.recuperados);
    EXPECT_EQ(out.omitidos, c.omitidos);
    EXPECT_EQ(out.fallidos, c.fallidos);
    EXPECT_EQ(out.sinBorrar, inPlace);
    EXPECT_EQ(out.nadaBorrado(), c.nadaBorrado);
    // Files in place keep their bytes: nothing is written over them.
    for (const QString& p : inPlace) EXPECT_EQ(sb.readFile(p), "original");
  }
}

// A path Windows would read as another one ("Audio " as "Audio") is not
// written: the copy would land on the other file.
TEST_F(RestoreFixture, OnlyPathsThatLeadToOneFileAndBackAreWritten) {
  // The real file sits in C:\P\Audio, and a folder named with a trailing space is made beside it.
  sb.writeFile(u8("D:\\Copia\\a.wav"), "copia");
  sb.writeFile(u8("C:\\P\\Audio\\a.wav"), "usado");
  sb.makeFolder(u8("C:\\P\\Audio "));
  // With SiATodos no question could stop a write, so only the path check keeps these out.
  answers = {Reemplazo::SiATodos};
  // Each of the three is expected to fail with a non-empty reason, in the order given.
  const QStringList lookAlikes = paths({"C:\\P\\Audio \\a.wav", "C:\\P\\Audio.\\a.wav", "C:\\P\\...\\Audio\\a.wav"});
  const RestoreOutcome out = restaurar(lookAlikes, u8("D:\\Copia\\"), copier, ask);
  EXPECT_EQ(out.fallidos, 3);
  ASSERT_EQ(out.problemas.size(), lookAlikes.size());
  for (qsizetype i = 0; i < lookAlikes.size(); ++i) {
    EXPECT_EQ(out.problemas[i].path, lookAlikes[i]);
    EXPECT_FALSE(out.problemas[i].motivo.isEmpty());
  }
  // No copy is even attempted for any of them.
  EXPECT_TRUE(copier.calls.isEmpty());
  EXPECT_EQ(sb.readFile(u8("C:\\P\\Audio\\a.wav")), "usado");
  // Nothing lands in the trailing-space folder either.
  EXPECT_FALSE(QFile::exists(sb.host(u8("C:\\P\\Audio \\a.wav"))));
}

// Names that differ only in case in one folder: a path through them stands for
// either, so the copy is not written into one of the two.
TEST_F(RestoreFixture, PathsThroughNamesTwiceInTheirFolderAreNotWritten) {
  // Twin and TWIN are two folders, Take.wav and TAKE.WAV two files. Every path through them fails
  // with kMotivoRutaAmbigua, including twin, which matches neither spelling exactly, and no copy
  // or question follows.
  sb.writeFile(u8("D:\\Copia\\a.wav"), "copia");
  sb.writeFile(u8("D:\\Copia\\take.wav"), "copia");
  sb.makeFolder(u8("C:\\P\\Twin"));
  sb.makeFolder(u8("C:\\P\\TWIN"));
  sb.writeFile(u8("C:\\P\\Audio\\Take.wav"), "uno");
  sb.writeFile(u8("C:\\P\\Audio\\TAKE.WAV"), "dos");
  answers = {Reemplazo::SiATodos};
  const QStringList twins = paths({"C:\\P\\twin\\a.wav", "C:\\P\\Twin\\a.wav", "C:\\P\\TWIN\\a.wav",
                                   "C:\\P\\Audio\\take.wav", "C:\\P\\Audio\\Take.wav"});
  const RestoreOutcome out = restaurar(twins, u8("D:\\Copia\\"), copier, ask);
  EXPECT_EQ(out.fallidos, twins.size());
  ASSERT_EQ(out.problemas.size(), twins.size());
  for (qsizetype i = 0; i < twins.size(); ++i) {
    EXPECT_EQ(out.problemas[i].path, twins[i]);
    EXPECT_EQ(out.problemas[i].motivo, QString::fromUtf16(recuperartext::kMotivoRutaAmbigua));
  }
  EXPECT_TRUE(copier.calls.isEmpty());
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_TRUE(QDir(sb.host(u8("C:\\P\\Twin"))).isEmpty());
  EXPECT_TRUE(QDir(sb.host(u8("C:\\P\\TWIN"))).isEmpty());
  EXPECT_EQ(sb.readFile(u8("C:\\P\\Audio\\Take.wav")), "uno");
  EXPECT_EQ(sb.readFile(u8("C:\\P\\Audio\\TAKE.WAV")), "dos");

  // Beside them, a name of its own is written.
  const RestoreOutcome fine = restaurar(paths({"C:\\P\\Solo\\a.wav"}), u8("D:\\Copia\\"), copier, ask);
  // A folder with a single spelling still restores, so the check turns down paths, not the whole
  // call.
  EXPECT_EQ(fine.recuperados, 1);
  EXPECT_EQ(sb.readFile(u8("C:\\P\\Solo\\a.wav")), "copia");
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
  // copy returns an empty string on success and a message otherwise; with the last argument false,
  // an existing target makes it fail and stay as it was.
  PlatformCopier copier;
  EXPECT_FALSE(copier.copy(QStringLiteral("C:\\a.wav"), QStringLiteral("D:\\a.wav"), false).isEmpty());
  EXPECT_EQ(sb.readFile(QStringLiteral("D:\\a.wav")), "viejo");
  // With true the same target is overwritten.
  EXPECT_TRUE(copier.copy(QStringLiteral("C:\\a.wav"), QStringLiteral("D:\\a.wav"), true).isEmpty());
  EXPECT_EQ(sb.readFile(QStringLiteral("D:\\a.wav")), "nuevo");
  // A new target needs no leave to replace.
  EXPECT_TRUE(copier.copy(QStringLiteral("C:\\a.wav"), QStringLiteral("D:\\b.wav"), false).isEmpty());
  EXPECT_EQ(sb.readFile(QStringLiteral("D:\\b.wav")), "nuevo");
  // A missing source fails with a message.
  EXPECT_FALSE(copier.copy(QStringLiteral("C:\\falta.wav"), QStringLiteral("D:\\c.wav"), false).isEmpty());
}

}  // namespace
}  // namespace bw::cleanup

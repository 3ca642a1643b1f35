// The deletion run's core: what it copies, logs, deletes and refuses, with
// the log's exact bytes and the files left on the drives.
#include "cleanup/deletion.h"
#include "cleanup/deletionlog.h"
#include "cleanup/platformcopier.h"
#include "cleanup/projectcheck.h"
#include "platform/dirwalk.h"
#include "platform/fileops.h"
#include "support/filesizelimit.h"
#include "support/sandbox.h"
#include "support/unprivileged.h"
#include "testcopier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bw::cleanup {
namespace {

using test::paths;

// The fixed run time handed to every runDeletion call, so the log's header line has a known text
// and kHeader can be built from it.
const QDateTime kNow{QDate(2026, 3, 14), QTime(9, 26, 53)};
// Every expected log starts with this, even one that names no file. The header line is 44
// characters, so with its CRLF, the 61 dashes and their CRLF it comes to 44 + 2 + 61 + 2 = 109
// bytes, as the test below checks.
const QByteArray kHeader = "Archivos borrados  14/03/2026 a las 09:26:53\r\n" + QByteArray(61, '-') + "\r\n";

// Builds a QString from a UTF-8 literal, so names such as niño.mp3 and Ωmega.wav keep their
// characters in the sandbox paths.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Files of a small project folder and the to-delete list over them.
struct Library {
  // Only drives C and D are mapped. A test that names another drive, such as Q:, therefore meets
  // an unmapped drive.
  test::DriveSandbox sb{QStringLiteral("CD")};
  Library() {
    sb.writeFile(u8("C:\\P\\Tema.vip"), "vip");
    sb.writeFile(u8("C:\\P\\Sobra\\uno.wav"), "uno");
    sb.writeFile(u8("C:\\P\\Sobra\\niño.mp3"), "nino");
    sb.writeFile(u8("C:\\P\\Sobra\\dos.wma"), "dos");
    sb.writeFile(u8("C:\\P\\Sobra\\tres.ogg"), "tres");
    sb.makeFolder(u8("D:\\"));
  }
  DeletionRequest request(bool backup, bool borrar, bool simular) const {
    DeletionRequest r;
    r.backup = backup;
    r.borrar = borrar;
    r.simular = simular;
    r.carpeta = u8("D:\\Copia");
    r.lines = {{u8("C:\\P\\Sobra\\uno.wav"), true},
               {u8("C:\\P\\Sobra\\niño.mp3"), true},
               {u8("C:\\P\\Sobra\\dos.wma"), true},
               {u8("C:\\P\\Sobra\\tres.ogg"), false}};
    r.carpetasProyecto = {u8("C:\\P\\")};
    return r;
  }
  // Returns the four candidates still on disk in one fixed order, so an expectation does not
  // depend on the order in which the directory lists them.
  QStringList left() const {
    QStringList out;
    for (const char* n : {"uno.wav", "niño.mp3", "dos.wma", "tres.ogg"})
      if (QFile::exists(sb.host(u8("C:\\P\\Sobra\\") + u8(n)))) out << u8(n);
    return out;
  }
  // The "(no folder)" marker tells a run that never made D:\Copia apart from one that made it and
  // left it empty. Entries are sorted by name, so the expected lists are alphabetical.
  QStringList backup() const {
    QDir d(sb.host(u8("D:\\Copia")));
    if (!d.exists()) return {QStringLiteral("(no folder)")};
    return d.entryList(QDir::Files, QDir::Name);
  }
};

// A ticked ".wma" copied into the backup and kept, as the run tells it.
const QString kWmaKept =
    QString::fromUtf8("No borrado (solo copiado: el borrado con copia no incluye los .wma ni los .m4a): C:\\P\\Sobra\\dos.wma");

TEST(DeletionRun, OptionTableGivesTheLogBytesAndTheFilesLeft) {
  // In the log the ñ of niño.mp3 is the single byte 0xF1. The log is written in a one-byte code
  // page, not UTF-8.
  const QByteArray uno = "C:\\P\\Sobra\\uno.wav\r\n";
  const QByteArray nino = "C:\\P\\Sobra\\ni\xF1o.mp3\r\n";
  struct Case {
    const char* name;
    bool backup, borrar, simular;
    // nullopt means the log file must not exist. An empty QByteArray means it exists with zero
    // bytes, as in "backup only", where not even the header is written.
    std::optional<QByteArray> log;  // nullopt: no log
    QStringList left, inBackup;
    int borrados;
    QStringList report = {};  // the files kept, with why
  };
  const QStringList all = {u8("uno.wav"), u8("niño.mp3"), u8("dos.wma"), u8("tres.ogg")};
  const QStringList none = {QStringLiteral("(no folder)")};
  // In "backup and delete", uno and niño are deleted (2). The ticked dos.wma is copied but kept,
  // and the unticked tres.ogg is kept, so all four plus the log end up in the backup. The
  // simulated backup case still writes the header and the lines to the log, yet deletes nothing.
  const Case cases[] = {
      {"nothing", false, false, false, std::nullopt, all, none, 0},
      {"delete without backup", false, true, false, std::nullopt, {u8("tres.ogg")}, none, 3},
      {"delete without backup, simulated", false, true, true, std::nullopt, all, none, 0},
      {"backup only", true, false, false, QByteArray(), all, {u8("Archivos_Borrados.log")}, 0},
      {"backup and delete", true, true, false, kHeader + uno + nino, {u8("dos.wma"), u8("tres.ogg")},
       {u8("Archivos_Borrados.log"), u8("dos.wma"), u8("niño.mp3"), u8("tres.ogg"), u8("uno.wav")}, 2, {kWmaKept}},
      {"backup and delete, simulated", true, true, true, kHeader + uno + nino, all, {u8("Archivos_Borrados.log")}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Library lib;
    test::TestCopier copier;
    const DeletionPlan plan = planDeletion(lib.request(c.backup, c.borrar, c.simular));
    // A refusal here would turn the case into a test of the plan's checks rather than of the
    // option flags.
    ASSERT_TRUE(plan.rechazo.isEmpty()) << plan.rechazo.toStdString();
    const DeletionOutcome out = runDeletion(plan, copier, kNow);
    QStringList report;
    for (const FileStep& p : out.problemas) report << problemaTexto(p);
    EXPECT_EQ(report, c.report);
    EXPECT_EQ(out.conservados, c.report.size());
    EXPECT_EQ(out.todoHecho(), c.report.isEmpty());
    EXPECT_EQ(out.borrados, c.borrados);
    EXPECT_EQ(lib.left(), c.left);
    EXPECT_EQ(lib.backup(), c.inBackup);
    const QString logHost = lib.sb.host(u8("D:\\Copia\\Archivos_Borrados.log"));
    if (c.log) {
      EXPECT_EQ(lib.sb.readFile(u8("D:\\Copia\\Archivos_Borrados.log")), *c.log);
    } else {
      EXPECT_FALSE(QFile::exists(logHost));
    }
    // A simulated run never calls the copier, even with the backup on, while the table still
    // expects its log.
    if (c.simular) { EXPECT_TRUE(copier.calls.isEmpty()); }
  }
}

TEST(DeletionRun, HeaderOfALogWithoutPathsIs109Bytes) {
  EXPECT_EQ(kHeader.size(), 109);
  // The two line builders return text without line ends: 44 + 61 characters, plus two CRLFs (4
  // bytes), gives the 109 bytes above.
  EXPECT_EQ(logHeaderLine(kNow).size() + logDashLine().size() + 4, 109);
}

// The backup is flat, so the three files named toma.wav, whatever their case, compete for one name
// in it. The ticked A claims it, although the unticked C is listed first. The ticked B is kept as
// a repeated name ("No borrado"), and C gets no copy ("Sin copia"). Only A's line reaches the log.
TEST(DeletionRun, TickedFilesClaimTheirNamesInTheFlatBackupFirst) {
  Library lib;
  lib.sb.writeFile(u8("C:\\P\\A\\toma.wav"), "A");
  lib.sb.writeFile(u8("C:\\P\\B\\TOMA.WAV"), "B");
  lib.sb.writeFile(u8("C:\\P\\C\\toma.wav"), "C");
  DeletionRequest r = lib.request(true, true, false);
  r.lines = {{u8("C:\\P\\C\\toma.wav"), false},  // unticked, listed first
             {u8("C:\\P\\A\\toma.wav"), true},
             {u8("C:\\P\\B\\TOMA.WAV"), true}};
  test::TestCopier copier;
  const DeletionOutcome out = runDeletion(planDeletion(r), copier, kNow);
  EXPECT_EQ(out.borrados, 1);
  EXPECT_EQ(out.conservados, 1);
  EXPECT_EQ(out.fallidos, 1);  // the unticked file has no copy either
  ASSERT_EQ(out.problemas.size(), 2);
  EXPECT_EQ(problemaTexto(out.problemas[0]), u8("No borrado (nombre repetido en la copia): C:\\P\\B\\TOMA.WAV"));
  EXPECT_EQ(problemaTexto(out.problemas[1]), u8("Sin copia (nombre repetido en la copia): C:\\P\\C\\toma.wav"));
  EXPECT_FALSE(out.todoHecho());
  EXPECT_EQ(lib.sb.readFile(u8("D:\\Copia\\toma.wav")), "A");  // the deleted file's copy, never replaced
  EXPECT_FALSE(QFile::exists(lib.sb.host(u8("C:\\P\\A\\toma.wav"))));
  EXPECT_TRUE(QFile::exists(lib.sb.host(u8("C:\\P\\B\\TOMA.WAV"))));
  EXPECT_TRUE(QFile::exists(lib.sb.host(u8("C:\\P\\C\\toma.wav"))));
  EXPECT_EQ(lib.sb.readFile(u8("D:\\Copia\\Archivos_Borrados.log")), kHeader + "C:\\P\\A\\toma.wav\r\n");
}

TEST(DeletionRun, AFailedOrWrongCopyKeepsTheFileAndItsLineOut) {
  // A copy that fails and a copy whose bytes differ both end as CopiaFallida. uno.wav stays, and
  // its log line is left out, while niño is still deleted.
  for (const bool corrupt : {false, true}) {
    SCOPED_TRACE(corrupt ? "copy differs" : "copy fails");
    Library lib;
    test::TestCopier copier;
    (corrupt ? copier.corruptFor : copier.failFor).insert(u8("uno.wav"));
    const DeletionOutcome out = runDeletion(planDeletion(lib.request(true, true, false)), copier, kNow);
    EXPECT_EQ(out.borrados, 1);
    EXPECT_EQ(out.fallidos, 1);
    ASSERT_EQ(out.problemas.size(), 2);
    EXPECT_EQ(out.problemas[0].motivo, Motivo::CopiaFallida);
    EXPECT_EQ(problemaTexto(out.problemas[1]), kWmaKept);
    EXPECT_TRUE(lib.left().contains(u8("uno.wav")));
    EXPECT_EQ(lib.sb.readFile(u8("D:\\Copia\\Archivos_Borrados.log")), kHeader + "C:\\P\\Sobra\\ni\xF1o.mp3\r\n");
  }
}

// Every listed file is copied, ticked or not: a backup copy that fails is a
// failure, with its file, also for a file the run does not delete; a kept
// file's own reason is still told.
TEST(DeletionRun, AFailedCopyOfAFileThatIsNotDeletedIsReported) {
  struct Case {
    const char* name;
    const char* file;
    bool readOnly;
    QStringList report;
    int conservados;
  };
  // Problems come in the order of the lines. A file that would not be deleted anyway gets "Sin
  // copia" and is not counted as kept for the copy. The read-only uno.wav gets both its copy
  // failure and its own read-only reason. fallidos is 1 in every case.
  const Case cases[] = {
      {"unticked", "tres.ogg", false, {kWmaKept, u8("Sin copia (copia fallida): C:\\P\\Sobra\\tres.ogg")}, 1},
      {"ticked wma", "dos.wma", false, {u8("Sin copia (copia fallida): C:\\P\\Sobra\\dos.wma")}, 0},
      {"ticked, read-only", "uno.wav", true,
       {u8("Sin copia (copia fallida): C:\\P\\Sobra\\uno.wav"), u8("No borrado (solo lectura): C:\\P\\Sobra\\uno.wav"),
        kWmaKept},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Library lib;
    const QString path = u8("C:\\P\\Sobra\\") + u8(c.file);
    // The file is made read-only before the plan and the run, so both of them see it that way.
    if (c.readOnly) ::chmod(QFile::encodeName(lib.sb.host(path)).constData(), 0444);
    test::TestCopier copier;
    copier.failFor.insert(u8(c.file));
    const DeletionOutcome out = runDeletion(planDeletion(lib.request(true, true, false)), copier, kNow);
    QStringList report;
    for (const FileStep& p : out.problemas) report << problemaTexto(p);
    EXPECT_EQ(report, c.report) << report.join(u'|').toStdString();
    EXPECT_EQ(out.fallidos, 1);
    EXPECT_EQ(out.conservados, c.conservados);
    EXPECT_FALSE(out.todoHecho());
    EXPECT_TRUE(QFile::exists(lib.sb.host(path)));
  }
}

// The program's own copy on a full backup drive: the big file's copy fails,
// the file stays and is reported, and no temporary file is left behind.
TEST(DeletionRun, AFullBackupDriveLeavesNoTemporaryFileAndKeepsTheFile) {
  Library lib;
  // A 256 KiB file against the 64 KiB limit below: its copy cannot fit, while the small files'
  // copies can.
  lib.sb.writeFile(u8("C:\\P\\Sobra\\uno.wav"), QByteArray(256 * 1024, 'u'));
  PlatformCopier copier;
  DeletionOutcome out;
  {
    // The limit object lives only for the run, so the checks after it run without it.
    test::FileSizeLimit full(64 * 1024);
    out = runDeletion(planDeletion(lib.request(true, true, false)), copier, kNow);
  }
  ASSERT_FALSE(out.problemas.isEmpty());
  // The ticked uno.wav was to be deleted, so a failed copy gives "No borrado" here. Compare "Sin
  // copia" for files the run would not delete anyway.
  EXPECT_EQ(problemaTexto(out.problemas[0]), u8("No borrado (copia fallida): C:\\P\\Sobra\\uno.wav"));
  EXPECT_TRUE(lib.left().contains(u8("uno.wav")));
  EXPECT_FALSE(lib.left().contains(u8("niño.mp3")));
  EXPECT_EQ(lib.backup(), (QStringList{u8("Archivos_Borrados.log"), u8("dos.wma"), u8("niño.mp3"), u8("tres.ogg")}));
  // Hidden files are listed as well and filtered for ".part", so a leftover partial copy would
  // show whether it is hidden or not.
  EXPECT_TRUE(QDir(lib.sb.host(u8("D:\\Copia"))).entryList(QDir::Hidden | QDir::Files).filter(u8(".part")).isEmpty());
}

TEST(DeletionRun, AnUntickedFileThatVanishedHasNoCopyToShow) {
  Library lib;
  // The unticked tres.ogg is removed before the plan is made, so its missing copy is reported as
  // "no existe" and counted as one failure.
  QFile::remove(lib.sb.host(u8("C:\\P\\Sobra\\tres.ogg")));
  test::TestCopier copier;
  const DeletionOutcome out = runDeletion(planDeletion(lib.request(true, true, false)), copier, kNow);
  ASSERT_EQ(out.problemas.size(), 2);
  EXPECT_EQ(problemaTexto(out.problemas[0]), kWmaKept);
  EXPECT_EQ(problemaTexto(out.problemas[1]), u8("Sin copia (no existe): C:\\P\\Sobra\\tres.ogg"));
  EXPECT_EQ(out.fallidos, 1);
}

// A full disk cuts a log line short: the log goes back to its last whole
// line, and the file of the cut line stays where it is.
TEST(DeletionRun, AShortWriteToTheLogLeavesOnlyWholeLines) {
  const QByteArray uno = "C:\\P\\Sobra\\uno.wav\r\n";
  Library lib;
  test::TestCopier copier;
  DeletionOutcome out;
  {
    // Worked number: the header (109) plus uno's line (20) plus 10 bytes. niño's line is 21 bytes
    // ("C:\P\Sobra\" is 11, "niño.mp3" is 8 with ñ as one byte, then CRLF), so it is cut.
    test::FileSizeLimit full(kHeader.size() + uno.size() + 10);  // the second line does not fit
    out = runDeletion(planDeletion(lib.request(true, true, false)), copier, kNow);
  }
  EXPECT_EQ(lib.sb.readFile(u8("D:\\Copia\\Archivos_Borrados.log")), kHeader + uno);
  EXPECT_EQ(out.borrados, 1);
  ASSERT_EQ(out.problemas.size(), 2);
  EXPECT_EQ(problemaTexto(out.problemas[0]), u8("No borrado (registro fallido): C:\\P\\Sobra\\niño.mp3"));
  EXPECT_EQ(problemaTexto(out.problemas[1]), kWmaKept);
  // The part of niño's line that fit is taken back out of the file, so no partial line remains to
  // be reported.
  EXPECT_TRUE(out.registroCortado.isEmpty());  // the part of the line was cut off again
  EXPECT_EQ(lib.left(), (QStringList{u8("niño.mp3"), u8("dos.wma"), u8("tres.ogg")}));

  // The writer alone: a line that does not fit is taken back whole.
  LogWriter w;
  ASSERT_TRUE(w.create(lib.sb.host(u8("D:\\solo.log"))));
  {
    test::FileSizeLimit full(8);
    EXPECT_TRUE(w.writeLine(u8("uno")));
    EXPECT_FALSE(w.writeLine(u8("dos y tres")));
  }
  EXPECT_FALSE(w.lastLineCut());
  EXPECT_TRUE(w.writeLine(u8("cuatro")));
  w.close();
  EXPECT_EQ(lib.sb.readFile(u8("D:\\solo.log")), "uno\r\ncuatro\r\n");
}

// The run's own file-system steps, recorded, with the parent's sync made to
// fail on demand.
struct RecordingFileSystem final : RunFileSystem {
  // Steps are recorded in call order. Folder paths are made canonical, so comparisons hold through
  // any links in the sandbox, while removals record only the file name.
  QStringList steps;
  bool failParentSync = false;
  QString parent;
  static QString canonical(const QString& host) { return QFileInfo(host).canonicalFilePath(); }
  bool makeFolder(const QString& h) override {
    const bool ok = RunFileSystem::makeFolder(h);
    steps << u8("mkdir ") + canonical(h);
    return ok;
  }
  bool syncFolder(const QString& h) override {
    steps << u8("sync ") + canonical(h);
    // The injected failure returns before the real sync, so nothing is synced for the parent in
    // that case.
    if (failParentSync && canonical(h) == parent) return false;
    return RunFileSystem::syncFolder(h);
  }
  bool removeFile(const QString& h) override {
    steps << u8("remove ") + QFileInfo(h).fileName();
    return RunFileSystem::removeFile(h);
  }
};

// The new backup folder's entry is synced in its parent after the folder is
// made and before any file (side files included) is deleted; when that sync
// fails the run stops with nothing deleted and no folder left.
TEST(DeletionRun, TheNewFolderIsSyncedInItsParentBeforeAnyDeletion) {
  for (const bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "parent sync fails" : "parent sync works");
    Library lib;
    lib.sb.writeFile(u8("C:\\P\\x.hdp"), "h");
    DeletionRequest r = lib.request(true, true, false);
    r.asociados = true;
    r.listaAsociados = {{u8("C:\\P\\x.hdp")}};
    RecordingFileSystem fs;
    fs.failParentSync = fail;
    fs.parent = QFileInfo(lib.sb.host(u8("D:\\"))).canonicalFilePath();
    test::TestCopier copier;
    // The empty argument before the file system keeps its default. Passing &fs routes the run's
    // folder, sync and remove steps through the recorder.
    const DeletionOutcome out = runDeletion(planDeletion(r), copier, kNow, {}, &fs);
    const QString folder = QFileInfo(lib.sb.host(u8("D:\\"))).canonicalFilePath() + u8("/Copia");
    const qsizetype made = fs.steps.indexOf(u8("mkdir ") + folder);
    const qsizetype synced = fs.steps.indexOf(u8("sync ") + fs.parent);
    ASSERT_EQ(made, 0) << fs.steps.join(u'|').toStdString();
    ASSERT_EQ(synced, 1) << fs.steps.join(u'|').toStdString();
    if (fail) {
      EXPECT_TRUE(out.rechazo.startsWith(u8("No se puede crear la carpeta"))) << out.rechazo.toStdString();
      // On the failed sync nothing beyond those two steps is recorded. The folder made at step 0
      // no longer exists, and all files, the side file included, stay.
      EXPECT_EQ(fs.steps.size(), 2);
      EXPECT_FALSE(QFileInfo::exists(lib.sb.host(u8("D:\\Copia"))));
      EXPECT_EQ(lib.left().size(), 4);
      EXPECT_TRUE(QFile::exists(lib.sb.host(u8("C:\\P\\x.hdp"))));
    } else {
      EXPECT_TRUE(out.rechazo.isEmpty());
      const qsizetype firstRemove = fs.steps.indexOf(u8("remove x.hdp"));
      EXPECT_GT(firstRemove, synced);
      // Two deletions: uno.wav and niño.mp3. dos.wma is kept by the backup rule and tres.ogg is
      // unticked.
      EXPECT_EQ(out.borrados, 2);
    }
  }
}

TEST(DeletionRun, ReadOnlyAndOutsideTheCodePageAreKeptAndReported) {
  for (const bool backup : {false, true}) {
    SCOPED_TRACE(backup ? "with backup" : "without backup");
    Library lib;
    // Ω has no form in the log's code page, so this file's line could not be logged. It is kept as
    // FueraDeCodigo even without a backup.
    lib.sb.writeFile(u8("C:\\P\\Sobra\\Ωmega.wav"), "omega");
    ::chmod(QFile::encodeName(lib.sb.host(u8("C:\\P\\Sobra\\uno.wav"))).constData(), 0444);
    DeletionRequest r = lib.request(backup, true, false);
    r.lines.append({u8("C:\\P\\Sobra\\Ωmega.wav"), true});
    test::TestCopier copier;
    const DeletionOutcome out = runDeletion(planDeletion(r), copier, kNow);
    // With the backup, the ticked ".wma" is copied and kept as well.
    QList<Motivo> motivos{Motivo::SoloLectura, Motivo::FueraDeCodigo};
    // The order follows the lines: uno.wav (read-only), then dos.wma (only with a backup), then
    // the appended Ωmega.wav. Without a backup, dos.wma is deleted like the other audio files.
    if (backup) motivos.insert(1, Motivo::NoAudio);
    EXPECT_EQ(out.conservados, motivos.size());
    QList<Motivo> seen;
    for (const FileStep& p : out.problemas) seen << p.motivo;
    EXPECT_EQ(seen, motivos);
    EXPECT_TRUE(QFile::exists(lib.sb.host(u8("C:\\P\\Sobra\\uno.wav"))));
    EXPECT_TRUE(QFile::exists(lib.sb.host(u8("C:\\P\\Sobra\\Ωmega.wav"))));
    EXPECT_FALSE(QFile::exists(lib.sb.host(u8("C:\\P\\Sobra\\niño.mp3"))));
  }
}

TEST(DeletionRun, AFileThatBecameUndeletableAfterThePlanIsNeitherLoggedNorDeleted) {
  Library lib;
  test::TestCopier copier;
  // The plan is made before the changes below, so the run itself must notice that niño became
  // read-only and that uno vanished.
  const DeletionPlan plan = planDeletion(lib.request(true, true, false));
  ::chmod(QFile::encodeName(lib.sb.host(u8("C:\\P\\Sobra\\niño.mp3"))).constData(), 0444);
  QFile::remove(lib.sb.host(u8("C:\\P\\Sobra\\uno.wav")));  // vanished since the plan
  const DeletionOutcome out = runDeletion(plan, copier, kNow);
  EXPECT_EQ(out.borrados, 0);
  EXPECT_EQ(out.conservados, 2);  // read-only, and the ".wma" copied only
  EXPECT_EQ(out.fallidos, 1);
  EXPECT_TRUE(lib.left().contains(u8("niño.mp3")));
  // Nothing was deleted, so the log holds only its header. The vanished uno.wav is the one
  // failure, and tres.ogg copies normally.
  EXPECT_EQ(lib.sb.readFile(u8("D:\\Copia\\Archivos_Borrados.log")), kHeader);
}

// A file put in place of a listed one while its backup copy was being made:
// the copy holds the file that was there before, so the new one is kept, its
// line stays out of the log and it is reported.
TEST(DeletionRun, AFileSwappedDuringItsCopyIsKept) {
  Library lib;
  DeletionRequest r = lib.request(true, true, false);
  // Recording each file's identity at plan time is what lets the run see that the file at a path
  // has been replaced.
  for (DeletionLine& l : r.lines) l.identidad = platform::fileIdentity(l.path);
  class SwappingCopier final : public FileCopier {
   public:
    test::TestCopier plain;
    QString swapped;  // host path of the file swapped after its copy
    // The real copy is made first, then the original is renamed away and a new file with the same
    // bytes is written at its path. Only the file's identity tells it apart, not its contents.
    QString copy(const QString& source, const QString& target, bool replace) override {
      const QString error = plain.copy(source, target, replace);
      if (source.endsWith(u"uno.wav")) {
        // The source is a Windows path. The rename and rewrite need the host path the sandbox maps
        // it to.
        swapped = *platform::DriveMap::instance().toHost(source);
        QFile::rename(swapped, swapped + QStringLiteral(".viejo"));
        QFile f(swapped);
        if (f.open(QIODevice::WriteOnly)) f.write("uno");  // same bytes, another file
      }
      return error;
    }
  } copier;
  const DeletionOutcome out = runDeletion(planDeletion(r), copier, kNow);
  EXPECT_EQ(out.borrados, 1);
  EXPECT_EQ(out.fallidos, 1);
  ASSERT_EQ(out.problemas.size(), 2);
  EXPECT_EQ(out.problemas[0].path, u8("C:\\P\\Sobra\\uno.wav"));
  EXPECT_EQ(out.problemas[0].motivo, Motivo::Cambiado);
  EXPECT_EQ(problemaTexto(out.problemas[1]), kWmaKept);
  EXPECT_EQ(motivoTexto(Motivo::Cambiado), u8("no es el archivo analizado"));
  // The new file is still in place, and uno's line is missing from the log, while niño went
  // through.
  EXPECT_TRUE(QFile::exists(copier.swapped));
  EXPECT_EQ(lib.sb.readFile(u8("D:\\Copia\\Archivos_Borrados.log")), kHeader + "C:\\P\\Sobra\\ni\xF1o.mp3\r\n");
}

TEST(DeletionRun, BackupFolderProblemsStopEverythingBeforeAnyDeletion) {
  struct Case {
    const char* name;
    const char* carpeta;
    std::function<void(Library&)> setup;
    bool existe;
    const char* message;  // start of the refusal; empty for the folder-exists stop
  };
  // An existing folder, a file or a dangling link at the backup path set carpetaExiste with no
  // refusal text; the rest refuse with a message. "C:\p" in lowercase shows that the
  // inside-a-project check ignores case. Every case must copy nothing and delete nothing, the side
  // file included.
  const Case cases[] = {
      {"folder exists", "D:\\Copia", [](Library& l) { l.sb.makeFolder(u8("D:\\Copia")); }, true, ""},
      {"folder is a file", "D:\\Copia", [](Library& l) { l.sb.writeFile(u8("D:\\Copia"), "x"); }, true, ""},
      {"folder is a dangling link", "D:\\Copia",
       [](Library& l) { QFile::link(u8("/nonexistent/target"), l.sb.host(u8("D:\\Copia"))); }, true, ""},
      {"no drive", "\\Copia", {}, false, "La ruta de la copia de seguridad no es válida"},
      {"unmapped drive", "Q:\\Copia", {}, false, "La unidad de la copia de seguridad no existe"},
      {"dots", "D:\\A\\..\\Copia", {}, false, "La ruta de la copia de seguridad no es válida"},
      {"outside the code page", "D:\\Cópia€Ω", {}, false, "La ruta de la copia de seguridad no es válida"},
      {"no parent", "D:\\Falta\\Copia", {}, false, "No existe la carpeta donde crear la copia de seguridad: D:\\Falta"},
      {"parent is a file", "D:\\F\\Copia", [](Library& l) { l.sb.writeFile(u8("D:\\F"), "x"); }, false,
       "No existe la carpeta"},
      {"inside a project folder", "C:\\p\\Copia", {}, false, "La copia de seguridad no puede estar dentro"},
      {"the project folder's drive root holds the project", "C:\\Back",
       [](Library& l) { l.sb.writeFile(u8("C:\\Raiz.vip"), "v"); }, false, "La copia de seguridad no puede estar dentro"},
      {"nothing chosen", "", {}, false, "No se ha elegido"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Library lib;
    lib.sb.writeFile(u8("C:\\P\\x.hdp"), "h");
    if (c.setup) c.setup(lib);
    DeletionRequest r = lib.request(true, true, false);
    r.carpeta = u8(c.carpeta);
    r.asociados = true;
    r.listaAsociados = {{u8("C:\\P\\x.hdp")}};
    if (std::string(c.name).starts_with("the project folder's drive root")) r.carpetasProyecto << u8("C:\\");
    const DeletionPlan plan = planDeletion(r);
    EXPECT_EQ(plan.carpetaExiste, c.existe);
    // A message that is empty (its first character is null) selects the folder-exists stop, where
    // the refusal text must stay empty.
    if (*c.message) EXPECT_TRUE(plan.rechazo.startsWith(u8(c.message))) << plan.rechazo.toStdString();
    else EXPECT_TRUE(plan.rechazo.isEmpty());
    test::TestCopier copier;
    const DeletionOutcome out = runDeletion(plan, copier, kNow);
    EXPECT_EQ(out.borrados + out.asociadosBorrados, 0);
    EXPECT_TRUE(copier.calls.isEmpty());
    EXPECT_EQ(lib.left().size(), 4);
    EXPECT_TRUE(QFile::exists(lib.sb.host(u8("C:\\P\\x.hdp"))));
  }
}

TEST(DeletionRun, AFolderThatAppearsBeforeTheRunStopsIt) {
  Library lib;
  const DeletionPlan plan = planDeletion(lib.request(true, true, false));
  // The folder appears after a plan that found it missing, so only the run's own attempt to create
  // it can catch this.
  lib.sb.makeFolder(u8("D:\\Copia"));
  test::TestCopier copier;
  const DeletionOutcome out = runDeletion(plan, copier, kNow);
  EXPECT_TRUE(out.rechazo.startsWith(u8("No se puede crear la carpeta"))) << out.rechazo.toStdString();
  EXPECT_EQ(lib.left().size(), 4);
}

// Root writes into every folder, so as root the test runs itself again as an
// unprivileged user, its fixture under /tmp; the flag tells the child it is one.
constexpr char kUnprivilegedChild[] = "BW_DELETION_UNPRIVILEGED_CHILD";

TEST(DeletionRun, AReadOnlyParentStopsTheRun) {
  const bool child = qEnvironmentVariableIsSet(kUnprivilegedChild);
  // When running as root, the test only starts its unprivileged copy and takes that child's
  // result. The flag guards against a child that would start yet another run.
  if (::geteuid() == 0) {
    ASSERT_FALSE(child) << "the child still runs as root";
    QProcessEnvironment env;
    env.insert(kUnprivilegedChild, QStringLiteral("1"));
    const test::ChildRun run = test::runThisTestUnprivileged(env);
    EXPECT_TRUE(run.passed()) << run.output.toStdString();
    return;
  }
  Library lib;
  lib.sb.makeFolder(u8("D:\\RO"));
  const QByteArray readOnly = QFile::encodeName(lib.sb.host(u8("D:\\RO")));
  // Mode 0555 leaves the parent readable but not writable, so making D:\RO\Copia must fail.
  ASSERT_EQ(::chmod(readOnly.constData(), 0555), 0);
  DeletionRequest r = lib.request(true, true, false);
  r.carpeta = u8("D:\\RO\\Copia");
  test::TestCopier copier;
  const DeletionOutcome out = runDeletion(planDeletion(r), copier, kNow);
  ::chmod(readOnly.constData(), 0755);
  EXPECT_TRUE(out.rechazo.startsWith(u8("No se puede crear la carpeta"))) << out.rechazo.toStdString();
  EXPECT_EQ(out.borrados, 0);
  EXPECT_TRUE(copier.calls.isEmpty());
  EXPECT_EQ(lib.left().size(), 4);
  EXPECT_FALSE(QFileInfo::exists(lib.sb.host(u8("D:\\RO\\Copia"))));
}

TEST(DeletionRun, TheLogIsNeverWrittenThroughALinkNorOverAnExistingFile) {
  test::DriveSandbox sb;
  sb.writeFile(u8("C:\\target.txt"), "keep");
  const QString link = sb.host(u8("C:\\link.log"));
  QFile::link(sb.host(u8("C:\\target.txt")), link);
  LogWriter w;
  // Both a link, even one to an existing file, and an existing plain file are refused at creation,
  // and target.txt keeps its "keep" bytes.
  EXPECT_FALSE(w.create(link));
  EXPECT_FALSE(w.create(sb.host(u8("C:\\target.txt"))));
  EXPECT_EQ(sb.readFile(u8("C:\\target.txt")), "keep");
  ASSERT_TRUE(w.create(sb.host(u8("C:\\nuevo.log"))));
  EXPECT_TRUE(w.writeLine(u8("uno")));
  // The refused line leaves no bytes behind, and the next line follows the last whole one.
  EXPECT_FALSE(w.writeLine(u8("Ω")));  // nothing written for a line the code page cannot hold
  EXPECT_TRUE(w.writeLine(u8("dos")));
  w.close();
  EXPECT_EQ(sb.readFile(u8("C:\\nuevo.log")), "uno\r\ndos\r\n");
}

TEST(DeletionRun, OnlyTheAnalysisSideFilesOfTheWhitelistAreDeleted) {
  Library lib;
  // Twelve listed side files, among them .HM2 in capitals, so the extension check ignores case.
  // The listed files with other extensions are never deleted.
  const QStringList side = paths({"C:\\P\\a.h2", "C:\\P\\a.hdp", "C:\\P\\a.HM2", "C:\\P\\a.hmp", "C:\\P\\a.ha2",
                                  "C:\\P\\a.hap", "C:\\P\\a.hg2", "C:\\P\\a.hgp", "C:\\P\\a.hf2", "C:\\P\\a.hfp",
                                  "C:\\P\\a.cue", "C:\\P\\a.hz"});
  const QStringList others = paths({"C:\\P\\Tema.vip", "C:\\P\\notas.txt", "C:\\P\\Sobra\\uno.wav", "C:\\P\\b.wma"});
  for (const bool simular : {true, false}) {
    SCOPED_TRACE(simular ? "simulated" : "real");
    // The files are written again on each pass. The simulated pass comes first, and it must leave
    // every one of them in place.
    for (const QString& p : side + others) lib.sb.writeFile(p, "x");
    // A side file with a whitelisted extension that is not in listaAsociados must stay: only
    // listed files are candidates.
    lib.sb.writeFile(u8("C:\\P\\nolista.hdp"), "x");  // a side file the analysis did not list
    DeletionRequest r;
    r.asociados = true;
    r.simular = simular;
    for (const QString& p : side + others) r.listaAsociados.append({p});
    test::TestCopier copier;
    const DeletionOutcome out = runDeletion(planDeletion(r), copier, kNow);
    EXPECT_EQ(out.asociadosBorrados, simular ? 0 : side.size());
    for (const QString& p : side) EXPECT_EQ(QFile::exists(lib.sb.host(p)), simular) << p.toStdString();
    for (const QString& p : others) EXPECT_TRUE(QFile::exists(lib.sb.host(p))) << p.toStdString();
    EXPECT_TRUE(QFile::exists(lib.sb.host(u8("C:\\P\\nolista.hdp"))));
  }
}

// A side file the run may not delete, or whose deletion fails, stays and is
// named in the result: it is not silently passed over.
TEST(DeletionRun, ASideFileThatCannotBeDeletedIsReported) {
  struct FailingRemove final : RunFileSystem {
    // Every removal reports failure without touching the file, so the file is certainly still
    // there afterwards.
    bool removeFile(const QString&) override { return false; }
  };
  const struct {
    const char* what;
    bool readOnly;
    bool removeFails;
    Motivo motivo;
    int conservados, fallidos;
  } cases[] = {
      {"read-only", true, false, Motivo::SoloLectura, 1, 0},
      {"the deletion fails", false, true, Motivo::BorradoFallido, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Library lib;
    const QString side = u8("C:\\P\\a.hdp");
    lib.sb.writeFile(side, "h");
    if (c.readOnly) { ASSERT_EQ(::chmod(QFile::encodeName(lib.sb.host(side)).constData(), 0444), 0); }
    DeletionRequest r;
    r.asociados = true;
    r.listaAsociados = {{side}};
    test::TestCopier copier;
    FailingRemove failing;
    // nullptr leaves the run with its default file system. Only the failing case injects the
    // always-failing remover.
    const DeletionOutcome out = runDeletion(planDeletion(r), copier, kNow, {}, c.removeFails ? &failing : nullptr);
    EXPECT_TRUE(QFile::exists(lib.sb.host(side)));
    EXPECT_EQ(out.asociadosBorrados, 0);
    ASSERT_EQ(out.problemas.size(), 1);
    EXPECT_EQ(out.problemas[0].path, side);
    EXPECT_EQ(out.problemas[0].motivo, c.motivo);
    // A read-only side file counts as kept (SoloLectura), and a removal that fails counts as a
    // failure (BorradoFallido), never both.
    EXPECT_EQ(out.conservados, c.conservados);
    EXPECT_EQ(out.fallidos, c.fallidos);
  }
}

TEST(ProjectCheck, ChangedOrNewProjectsAreFound) {
  test::DriveSandbox sb;
  sb.writeFile(u8("C:\\P\\Tema.vip"), "vip");
  sb.writeFile(u8("C:\\P\\Sub\\Otro.VIP"), "vip2");
  sb.writeFile(u8("C:\\P\\voz.wav"), "w");
  OrigenLista origen;
  origen.valid = true;
  // Only Tema.vip's stamp is recorded, so changes to its contents or its removal are what
  // proyectoCambiado checks for this file.
  origen.proyectos = {{u8("C:\\P\\Tema.vip"), *platform::fileStampHost(sb.host(u8("C:\\P\\Tema.vip")))}};
  origen.carpetas = {u8("C:\\P\\")};
  // Otro.VIP on disk matches the listed Otro.vip, so the first check finds no new project: the
  // match ignores case.
  origen.archivosProyecto = paths({"C:\\P\\Tema.vip", "C:\\P\\Sub\\Otro.vip"});
  // An empty result means nothing changed. Otherwise the result is the path of the first new or
  // changed project, or of a folder the check could not list.
  EXPECT_EQ(proyectoCambiado(origen), QString());

  sb.writeFile(u8("C:\\P\\Sub\\Nuevo.vip"), "new");
  EXPECT_EQ(proyectoCambiado(origen), u8("C:\\P\\Sub\\Nuevo.vip"));
  QFile::remove(sb.host(u8("C:\\P\\Sub\\Nuevo.vip")));

  // The projects the analysis finds beyond a Windows walk are looked for too:
  // by host path where a name has no Windows form, and through linked folders.
  const QString c = sb.driveFolder(u'C');
  // Each case is a project the check must report by the name it sees. A Cyrillic name or a folder
  // name ending in a space has no Windows form, so it is reported by its host path. A project
  // reached through the link is reported under C:\P\Enlace.
  const struct {
    const char* windows;  // written here
    QString seen;         // as the check names it
  } appearing[] = {
      {"C:\\P\\Sub\\Звук.vip", c + u8("/P/Sub/Звук.vip")},
      {"C:\\P\\Sub \\n.vip", c + u8("/P/Sub /n.vip")},
      {"C:\\P\\Sub \\N.vip", c + u8("/P/Sub /N.vip")},  // host paths tell case apart
      {"C:\\Fuera\\n.vip", u8("C:\\P\\Enlace\\n.vip")},
  };
  QFile::link(sb.host(u8("C:\\Fuera")), sb.host(u8("C:\\P\\Enlace")));
  for (const auto& a : appearing) {
    EXPECT_EQ(proyectoCambiado(origen), QString()) << a.windows;
    sb.writeFile(u8(a.windows), "new");
    EXPECT_EQ(proyectoCambiado(origen), a.seen) << a.windows;
    // Once it is listed, the same project is no longer new, so the next case starts from an empty
    // result.
    origen.archivosProyecto.append(a.seen);  // as the analysis would have listed it
    EXPECT_EQ(proyectoCambiado(origen), QString()) << a.windows;
  }

  // The folders read only for their projects are looked through as well,
  // below their linked folders too.
  sb.makeFolder(u8("C:\\Lib"));
  sb.makeFolder(u8("C:\\Otra"));
  QFile::link(sb.host(u8("C:\\Otra")), sb.host(u8("C:\\Lib\\L")));
  origen.carpetasProteccion = {u8("C:\\Lib\\")};
  EXPECT_EQ(proyectoCambiado(origen), QString());
  sb.writeFile(u8("C:\\Otra\\q.vip"), "new");
  EXPECT_EQ(proyectoCambiado(origen), u8("C:\\Lib\\L\\q.vip"));
  QFile::remove(sb.host(u8("C:\\Otra\\q.vip")));

  // A folder that cannot be listed now may hold a new project.
  const QString sub = QFileInfo(sb.host(u8("C:\\P\\Sub"))).canonicalFilePath();
  // Only Sub's listing is refused. The check then reports Sub's Windows path, with its trailing
  // backslash, since a new project could hide there.
  platform::listingGate() = [&](const QString& host) { return QFileInfo(host).canonicalFilePath() != sub; };
  EXPECT_EQ(proyectoCambiado(origen), u8("C:\\P\\Sub\\"));
  // The gate is cleared so the later checks, and other tests, list every folder again.
  platform::listingGate() = nullptr;

  // Changing Tema.vip's contents changes its stamp. Removing it is reported under the same path.
  sb.writeFile(u8("C:\\P\\Tema.vip"), "vip plus");
  EXPECT_EQ(proyectoCambiado(origen), u8("C:\\P\\Tema.vip"));
  QFile::remove(sb.host(u8("C:\\P\\Tema.vip")));
  EXPECT_EQ(proyectoCambiado(origen), u8("C:\\P\\Tema.vip"));
}

}  // namespace
}  // namespace bw::cleanup

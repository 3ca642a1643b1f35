// The deletion run's core: what it copies, logs, deletes and refuses, with
// the log's exact bytes and the files left on the drives.
#include "cleanup/deletion.h"
#include "cleanup/deletionlog.h"
#include "cleanup/projectcheck.h"
#include "platform/dirwalk.h"
#include "platform/fileops.h"
#include "support/sandbox.h"
#include "testcopier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bw::cleanup {
namespace {

using test::paths;

const QDateTime kNow{QDate(2026, 3, 14), QTime(9, 26, 53)};
const QByteArray kHeader = "Archivos borrados  14/03/2026 a las 09:26:53\r\n" + QByteArray(61, '-') + "\r\n";

QString u8(const char* s) { return QString::fromUtf8(s); }

// Files of a small project folder and the to-delete list over them.
struct Library {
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
  QStringList left() const {
    QStringList out;
    for (const char* n : {"uno.wav", "niño.mp3", "dos.wma", "tres.ogg"})
      if (QFile::exists(sb.host(u8("C:\\P\\Sobra\\") + u8(n)))) out << u8(n);
    return out;
  }
  QStringList backup() const {
    QDir d(sb.host(u8("D:\\Copia")));
    if (!d.exists()) return {QStringLiteral("(no folder)")};
    return d.entryList(QDir::Files, QDir::Name);
  }
};

TEST(DeletionRun, OptionTableGivesTheLogBytesAndTheFilesLeft) {
  const QByteArray uno = "C:\\P\\Sobra\\uno.wav\r\n";
  const QByteArray nino = "C:\\P\\Sobra\\ni\xF1o.mp3\r\n";
  struct Case {
    const char* name;
    bool backup, borrar, simular;
    std::optional<QByteArray> log;  // nullopt: no log
    QStringList left, inBackup;
    int borrados;
  };
  const QStringList all = {u8("uno.wav"), u8("niño.mp3"), u8("dos.wma"), u8("tres.ogg")};
  const QStringList none = {QStringLiteral("(no folder)")};
  const Case cases[] = {
      {"nothing", false, false, false, std::nullopt, all, none, 0},
      {"delete without backup", false, true, false, std::nullopt, {u8("tres.ogg")}, none, 3},
      {"delete without backup, simulated", false, true, true, std::nullopt, all, none, 0},
      {"backup only", true, false, false, QByteArray(), all, {u8("Archivos_Borrados.log")}, 0},
      {"backup and delete", true, true, false, kHeader + uno + nino, {u8("dos.wma"), u8("tres.ogg")},
       {u8("Archivos_Borrados.log"), u8("dos.wma"), u8("niño.mp3"), u8("tres.ogg"), u8("uno.wav")}, 2},
      {"backup and delete, simulated", true, true, true, kHeader + uno + nino, all, {u8("Archivos_Borrados.log")}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Library lib;
    test::TestCopier copier;
    const DeletionPlan plan = planDeletion(lib.request(c.backup, c.borrar, c.simular));
    ASSERT_TRUE(plan.rechazo.isEmpty()) << plan.rechazo.toStdString();
    const DeletionOutcome out = runDeletion(plan, copier, kNow);
    EXPECT_TRUE(out.todoHecho());
    EXPECT_EQ(out.borrados, c.borrados);
    EXPECT_EQ(lib.left(), c.left);
    EXPECT_EQ(lib.backup(), c.inBackup);
    const QString logHost = lib.sb.host(u8("D:\\Copia\\Archivos_Borrados.log"));
    if (c.log) {
      EXPECT_EQ(lib.sb.readFile(u8("D:\\Copia\\Archivos_Borrados.log")), *c.log);
    } else {
      EXPECT_FALSE(QFile::exists(logHost));
    }
    if (c.simular) EXPECT_TRUE(copier.calls.isEmpty());
  }
}

TEST(DeletionRun, HeaderOfALogWithoutPathsIs109Bytes) {
  EXPECT_EQ(kHeader.size(), 109);
  EXPECT_EQ(logHeaderLine(kNow).size() + logDashLine().size() + 4, 109);
}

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
  ASSERT_EQ(out.problemas.size(), 1);
  EXPECT_EQ(out.problemas[0].path, u8("C:\\P\\B\\TOMA.WAV"));
  EXPECT_EQ(out.problemas[0].motivo, Motivo::NombreOcupado);
  EXPECT_FALSE(out.todoHecho());
  EXPECT_EQ(lib.sb.readFile(u8("D:\\Copia\\toma.wav")), "A");  // the deleted file's copy, never replaced
  EXPECT_FALSE(QFile::exists(lib.sb.host(u8("C:\\P\\A\\toma.wav"))));
  EXPECT_TRUE(QFile::exists(lib.sb.host(u8("C:\\P\\B\\TOMA.WAV"))));
  EXPECT_TRUE(QFile::exists(lib.sb.host(u8("C:\\P\\C\\toma.wav"))));
  EXPECT_EQ(lib.sb.readFile(u8("D:\\Copia\\Archivos_Borrados.log")), kHeader + "C:\\P\\A\\toma.wav\r\n");
}

TEST(DeletionRun, AFailedOrWrongCopyKeepsTheFileAndItsLineOut) {
  for (const bool corrupt : {false, true}) {
    SCOPED_TRACE(corrupt ? "copy differs" : "copy fails");
    Library lib;
    test::TestCopier copier;
    (corrupt ? copier.corruptFor : copier.failFor).insert(u8("uno.wav"));
    const DeletionOutcome out = runDeletion(planDeletion(lib.request(true, true, false)), copier, kNow);
    EXPECT_EQ(out.borrados, 1);
    EXPECT_EQ(out.fallidos, 1);
    ASSERT_EQ(out.problemas.size(), 1);
    EXPECT_EQ(out.problemas[0].motivo, Motivo::CopiaFallida);
    EXPECT_TRUE(lib.left().contains(u8("uno.wav")));
    EXPECT_EQ(lib.sb.readFile(u8("D:\\Copia\\Archivos_Borrados.log")), kHeader + "C:\\P\\Sobra\\ni\xF1o.mp3\r\n");
  }
}

TEST(DeletionRun, ReadOnlyAndOutsideTheCodePageAreKeptAndReported) {
  for (const bool backup : {false, true}) {
    SCOPED_TRACE(backup ? "with backup" : "without backup");
    Library lib;
    lib.sb.writeFile(u8("C:\\P\\Sobra\\Ωmega.wav"), "omega");
    ::chmod(QFile::encodeName(lib.sb.host(u8("C:\\P\\Sobra\\uno.wav"))).constData(), 0444);
    DeletionRequest r = lib.request(backup, true, false);
    r.lines.append({u8("C:\\P\\Sobra\\Ωmega.wav"), true});
    test::TestCopier copier;
    const DeletionOutcome out = runDeletion(planDeletion(r), copier, kNow);
    EXPECT_EQ(out.conservados, 2);
    ASSERT_EQ(out.problemas.size(), 2);
    EXPECT_EQ(out.problemas[0].motivo, Motivo::SoloLectura);
    EXPECT_EQ(out.problemas[1].motivo, Motivo::FueraDeCodigo);
    EXPECT_TRUE(QFile::exists(lib.sb.host(u8("C:\\P\\Sobra\\uno.wav"))));
    EXPECT_TRUE(QFile::exists(lib.sb.host(u8("C:\\P\\Sobra\\Ωmega.wav"))));
    EXPECT_FALSE(QFile::exists(lib.sb.host(u8("C:\\P\\Sobra\\niño.mp3"))));
  }
}

TEST(DeletionRun, AFileThatBecameUndeletableAfterThePlanIsNeitherLoggedNorDeleted) {
  Library lib;
  test::TestCopier copier;
  const DeletionPlan plan = planDeletion(lib.request(true, true, false));
  ::chmod(QFile::encodeName(lib.sb.host(u8("C:\\P\\Sobra\\niño.mp3"))).constData(), 0444);
  QFile::remove(lib.sb.host(u8("C:\\P\\Sobra\\uno.wav")));  // vanished since the plan
  const DeletionOutcome out = runDeletion(plan, copier, kNow);
  EXPECT_EQ(out.borrados, 0);
  EXPECT_EQ(out.conservados, 1);
  EXPECT_EQ(out.fallidos, 1);
  EXPECT_TRUE(lib.left().contains(u8("niño.mp3")));
  EXPECT_EQ(lib.sb.readFile(u8("D:\\Copia\\Archivos_Borrados.log")), kHeader);
}

// A file put in place of a listed one while its backup copy was being made:
// the copy holds the file that was there before, so the new one is kept, its
// line stays out of the log and it is reported.
TEST(DeletionRun, AFileSwappedDuringItsCopyIsKept) {
  Library lib;
  DeletionRequest r = lib.request(true, true, false);
  for (DeletionLine& l : r.lines) l.identidad = platform::fileIdentity(l.path);
  class SwappingCopier final : public FileCopier {
   public:
    test::TestCopier plain;
    QString swapped;  // host path of the file swapped after its copy
    QString copy(const QString& source, const QString& target, bool replace) override {
      const QString error = plain.copy(source, target, replace);
      if (source.endsWith(u"uno.wav")) {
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
  ASSERT_EQ(out.problemas.size(), 1);
  EXPECT_EQ(out.problemas[0].path, u8("C:\\P\\Sobra\\uno.wav"));
  EXPECT_EQ(out.problemas[0].motivo, Motivo::Cambiado);
  EXPECT_EQ(motivoTexto(Motivo::Cambiado), u8("no es el archivo analizado"));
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
    r.listaAsociados = {u8("C:\\P\\x.hdp")};
    if (std::string(c.name).starts_with("the project folder's drive root")) r.carpetasProyecto << u8("C:\\");
    const DeletionPlan plan = planDeletion(r);
    EXPECT_EQ(plan.carpetaExiste, c.existe);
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
  lib.sb.makeFolder(u8("D:\\Copia"));
  test::TestCopier copier;
  const DeletionOutcome out = runDeletion(plan, copier, kNow);
  EXPECT_TRUE(out.rechazo.startsWith(u8("No se puede crear la carpeta"))) << out.rechazo.toStdString();
  EXPECT_EQ(lib.left().size(), 4);
}

TEST(DeletionRun, AReadOnlyParentStopsTheRun) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
  Library lib;
  lib.sb.makeFolder(u8("D:\\RO"));
  ::chmod(QFile::encodeName(lib.sb.host(u8("D:\\RO"))).constData(), 0555);
  DeletionRequest r = lib.request(true, true, false);
  r.carpeta = u8("D:\\RO\\Copia");
  test::TestCopier copier;
  const DeletionOutcome out = runDeletion(planDeletion(r), copier, kNow);
  EXPECT_FALSE(out.rechazo.isEmpty());
  EXPECT_EQ(lib.left().size(), 4);
  ::chmod(QFile::encodeName(lib.sb.host(u8("D:\\RO"))).constData(), 0755);
}

TEST(DeletionRun, TheLogIsNeverWrittenThroughALinkNorOverAnExistingFile) {
  test::DriveSandbox sb;
  sb.writeFile(u8("C:\\target.txt"), "keep");
  const QString link = sb.host(u8("C:\\link.log"));
  QFile::link(sb.host(u8("C:\\target.txt")), link);
  LogWriter w;
  EXPECT_FALSE(w.create(link));
  EXPECT_FALSE(w.create(sb.host(u8("C:\\target.txt"))));
  EXPECT_EQ(sb.readFile(u8("C:\\target.txt")), "keep");
  ASSERT_TRUE(w.create(sb.host(u8("C:\\nuevo.log"))));
  EXPECT_TRUE(w.writeLine(u8("uno")));
  EXPECT_FALSE(w.writeLine(u8("Ω")));  // nothing written for a line the code page cannot hold
  EXPECT_TRUE(w.writeLine(u8("dos")));
  w.close();
  EXPECT_EQ(sb.readFile(u8("C:\\nuevo.log")), "uno\r\ndos\r\n");
}

TEST(DeletionRun, OnlyTheAnalysisSideFilesOfTheWhitelistAreDeleted) {
  Library lib;
  const QStringList side = paths({"C:\\P\\a.h2", "C:\\P\\a.hdp", "C:\\P\\a.HM2", "C:\\P\\a.hmp", "C:\\P\\a.ha2",
                                  "C:\\P\\a.hap", "C:\\P\\a.hg2", "C:\\P\\a.hgp", "C:\\P\\a.hf2", "C:\\P\\a.hfp",
                                  "C:\\P\\a.cue", "C:\\P\\a.hz"});
  const QStringList others = paths({"C:\\P\\Tema.vip", "C:\\P\\notas.txt", "C:\\P\\Sobra\\uno.wav", "C:\\P\\b.wma"});
  for (const bool simular : {true, false}) {
    SCOPED_TRACE(simular ? "simulated" : "real");
    for (const QString& p : side + others) lib.sb.writeFile(p, "x");
    lib.sb.writeFile(u8("C:\\P\\nolista.hdp"), "x");  // a side file the analysis did not list
    DeletionRequest r;
    r.asociados = true;
    r.simular = simular;
    r.listaAsociados = side + others;
    test::TestCopier copier;
    const DeletionOutcome out = runDeletion(planDeletion(r), copier, kNow);
    EXPECT_EQ(out.asociadosBorrados, simular ? 0 : side.size());
    for (const QString& p : side) EXPECT_EQ(QFile::exists(lib.sb.host(p)), simular) << p.toStdString();
    for (const QString& p : others) EXPECT_TRUE(QFile::exists(lib.sb.host(p))) << p.toStdString();
    EXPECT_TRUE(QFile::exists(lib.sb.host(u8("C:\\P\\nolista.hdp"))));
  }
}

TEST(ProjectCheck, ChangedOrNewProjectsAreFound) {
  test::DriveSandbox sb;
  sb.writeFile(u8("C:\\P\\Tema.vip"), "vip");
  sb.writeFile(u8("C:\\P\\Sub\\Otro.VIP"), "vip2");
  sb.writeFile(u8("C:\\P\\voz.wav"), "w");
  struct stat st;
  ::stat(QFile::encodeName(sb.host(u8("C:\\P\\Tema.vip"))).constData(), &st);
  OrigenLista origen;
  origen.valid = true;
  origen.proyectos = {{u8("C:\\P\\Tema.vip"), qint64(st.st_size),
                       qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec}};
  origen.carpetas = {u8("C:\\P\\")};
  origen.archivosProyecto = paths({"C:\\P\\Tema.vip", "C:\\P\\Sub\\Otro.vip"});
  EXPECT_EQ(proyectoCambiado(origen), QString());

  sb.writeFile(u8("C:\\P\\Sub\\Nuevo.vip"), "new");
  EXPECT_EQ(proyectoCambiado(origen), u8("C:\\P\\Sub\\Nuevo.vip"));
  QFile::remove(sb.host(u8("C:\\P\\Sub\\Nuevo.vip")));

  // The projects the analysis finds beyond a Windows walk are looked for too:
  // by host path where a name has no Windows form, and through linked folders.
  const QString c = sb.driveFolder(u'C');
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
    origen.archivosProyecto.append(a.seen);  // as the analysis would have listed it
    EXPECT_EQ(proyectoCambiado(origen), QString()) << a.windows;
  }

  // A folder that cannot be listed now may hold a new project.
  const QString sub = QFileInfo(sb.host(u8("C:\\P\\Sub"))).canonicalFilePath();
  platform::listingGate() = [&](const QString& host) { return QFileInfo(host).canonicalFilePath() != sub; };
  EXPECT_EQ(proyectoCambiado(origen), u8("C:\\P\\Sub\\"));
  platform::listingGate() = nullptr;

  sb.writeFile(u8("C:\\P\\Tema.vip"), "vip plus");
  EXPECT_EQ(proyectoCambiado(origen), u8("C:\\P\\Tema.vip"));
  QFile::remove(sb.host(u8("C:\\P\\Tema.vip")));
  EXPECT_EQ(proyectoCambiado(origen), u8("C:\\P\\Tema.vip"));
}

}  // namespace
}  // namespace bw::cleanup

// The clean-up windows' procedures over their models, on fake ports: the
// road from the to-delete list through the backup folder to the run and the
// restore, the refusals, and what the windows keep between openings.
#include "analysis/openproject.h"
#include "analysis/result.h"
#include "analysis/unusedfiles.h"
#include "cleanup/bacup.h"
#include "cleanup/carpetaback.h"
#include "cleanup/cleanup.h"
#include "cleanup/paraborrar.h"
#include "cleanup/platformcopier.h"
#include "cleanup/perdidos.h"
#include "cleanup/recuperar.h"
#include "cleanup/services.h"
#include "model/bacupmodel.h"
#include "model/carpetabackmodel.h"
#include "model/player.h"
#include "model/recuperarmodel.h"
#include "model/reset.h"
#include "model/satellites.h"
#include "support/fakemedia.h"
#include "support/fakeprogram.h"
#include "support/sandbox.h"
#include "support/vipbuilder.h"
#include "testcopier.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace bw::cleanup {
namespace {

using test::paths;

// Turns a UTF-8 literal into a QString, so names with ñ compare equal to what the windows show.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Each test starts from the project C:\P\Tema.vip with three unused files under Sobra, an existing
// D:\Backups and the to-delete list already filled from analysisResult(). services().copier points
// at the fixture's copier, and TearDown resets services() so that pointer does not outlive the
// fixture.
struct CleanupRoad : ::testing::Test {
  test::DriveSandbox sb{QStringLiteral("CD")};
  test::FakeProgram fp;
  Program& program = fp.program;
  test::TestCopier copier;

  void SetUp() override {
    // Set before the list is filled, so every run in a test goes through this copier unless the
    // test puts another in its place.
    services().copier = &copier;
    sb.writeFile(u8("C:\\P\\Tema.vip"), "vip");
    sb.writeFile(u8("C:\\P\\Sobra\\uno.wav"), "uno");
    sb.writeFile(u8("C:\\P\\Sobra\\niño.mp3"), "nino");
    sb.writeFile(u8("C:\\P\\Sobra\\tres.ogg"), "tres");
    sb.makeFolder(u8("D:\\Backups"));
    Form1Model& f = program.form1;
    f.DirVip = u8("C:\\P\\");
    f.ListProyectos.setItems({u8("1 --> C:\\P\\Tema.vip")});
    // Fills the to-delete list as the open road would, taking each file's identity as the file is
    // at this moment.
    analysis::LlenarListBorrar(program, analysisResult());
  }
  // A complete analysis of the fixture, as the open road publishes it.
  analysis::AnalysisResult analysisResult() {
    // Describes exactly the files SetUp wrote. Stamps and identities are read afresh on every
    // call. So the refusal cases, which change files after calling this, can refill the list with
    // it and have the rewritten files accepted again.
    analysis::AnalysisResult r;
    r.projects = {u8("1 --> C:\\P\\Tema.vip")};
    r.used = {u8("1 --> C:\\P\\Tema.vip"), u8("C:\\P\\voz.wav")};
    r.folders = {u8("C:\\P\\")};
    r.candidates = paths({"C:\\P\\Sobra\\uno.wav", "C:\\P\\Sobra\\niño.mp3", "C:\\P\\Sobra\\tres.ogg"});
    r.candidatesFound = 3;
    // Reads each candidate's identity from the file now on disk, so the three files must already
    // be written.
    for (const QString& c : r.candidates) r.candidateIdentities.insert(c, *platform::fileIdentity(c));
    r.projectFiles = {u8("C:\\P\\Tema.vip")};
    r.projectsRead = {{u8("C:\\P\\Tema.vip"), *platform::fileStampHost(sb.host(u8("C:\\P\\Tema.vip")))}};
    return r;
  }
  void TearDown() override { services() = Services{}; }

  ParaBorrarModel& pb() { return program.windows.get<ParaBorrarModel>(); }
  // Opens BacUp through CommandBorrado_Click and sets its two boxes. backup asks for a copy and
  // borrar for the listed files to be deleted. With both off only associated files can go, as the
  // associated-count test shows.
  BacUpModel& options(bool backup, bool borrar) {
    cleanup::CommandBorrado_Click(program);
    BacUpModel& b = program.windows.get<BacUpModel>();
    b.CheckBackup.checked = backup;
    b.CheckBorrar.checked = borrar;
    return b;
  }
  // The backup folder through `CarpetaBack`: a name and a chosen folder.
  void chooseFolder(const char* name, const char* folder) {
    b().CheckRuta.checked = true;
    paraborrar::cmdHecho_Click(program);
    carpetaback::TextCarpeta_Change(program, u8(name));
    fp.dialogs.folders.push_back(sb.host(u8(folder)));
    carpetaback::New_Click(program);
  }
  BacUpModel& b() { return program.windows.get<BacUpModel>(); }
  // Asks whether the file behind a program path exists on the host.
  bool exists(const char* p) { return QFile::exists(sb.host(u8(p))); }
  // A refusal reaches the user in a message box, with the text of the
  // to-delete window's line, whether or not that window is in view.
  void expectRefusalShown(const QString& text) {
    ASSERT_FALSE(fp.dialogs.messages.isEmpty());
    const auto& shown = fp.dialogs.messages.last();
    EXPECT_EQ(shown.text.toStdString(), text.toStdString());
    EXPECT_EQ(shown.title.toStdString(), "Opciones de copia de seguridad");
    EXPECT_EQ(shown.icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(pb().TextSound.caption.toStdString(), text.toStdString());
    fp.dialogs.messages.clear();
  }
};

TEST_F(CleanupRoad, DeleteWithBackupThenRestoreBringsEveryFileBack) {
  PlatformCopier real;  // the program's own copy, both ways
  services().copier = &real;
  // Unticking row 2 keeps tres.ogg out of both the deletion and the log, so the restore later
  // lists two files.
  pb().ListStatus.setTicked(2, false);  // tres.ogg stays
  options(true, true);
  chooseFolder("Copia", "D:\\Backups");
  EXPECT_EQ(b().ruta, u8("D:\\Backups\\Copia"));
  EXPECT_EQ(program.windows.get<CarpetaBackModel>().LabelRuta[1].caption, u8("Ruta: D:\\Backups\\Copia"));
  // This button starts the run. Afterwards the two ticked files are gone, their copies and the log
  // are in D:\Backups\Copia, and CarpetaBack is unloaded.
  carpetaback::cmdCarpeta_Click(program);

  EXPECT_FALSE(exists("C:\\P\\Sobra\\uno.wav"));
  EXPECT_FALSE(exists("C:\\P\\Sobra\\niño.mp3"));
  EXPECT_TRUE(exists("C:\\P\\Sobra\\tres.ogg"));
  EXPECT_EQ(b().LabelInfo.caption.toStdString(),
            " >> Se han efectuado todas las operaciones << \r\nCopia de seguridad en: D:\\Backups\\Copia");
  EXPECT_TRUE(b().LabelInfo.visible);
  EXPECT_TRUE(fp.dialogs.messages.isEmpty());  // nothing to report
  // The progress bar is hidden again, and the to-delete window shows Salir in place of cmdHecho
  // once the run is over.
  EXPECT_FALSE(b().XP_Bar.visible);
  EXPECT_FALSE(pb().cmdHecho.visible);
  EXPECT_TRUE(pb().Salir.visible);
  EXPECT_FALSE(program.windows.isLoaded<CarpetaBackModel>());

  // The restore reads the log from its own folder, whatever the current folder holds.
  sb.writeFile(u8("C:\\Otra\\uno.wav"), "impostor");
  // The current folder moves to C:\Otra, whose uno.wav holds other bytes; reading uno back below
  // shows the copy did not come from there.
  const QString cwd = QDir::currentPath();
  QDir::setCurrent(sb.host(u8("C:\\Otra")));
  cleanup::RecuperaBorrados_Click(program);
  fp.dialogs.files.push_back(sb.host(u8("D:\\Backups\\Copia\\Archivos_Borrados.log")));
  recuperar::cmdOpen_Click(program);
  RecuperarModel& r = program.windows.get<RecuperarModel>();
  // The open dialog's filter, in description|pattern form, admits .log files.
  EXPECT_EQ(fp.dialogs.requests.back().filter, u8("Archivos_Borrados (*.log)|*.log"));
  EXPECT_EQ(r.ListRecuperar.items(), paths({"C:\\P\\Sobra\\uno.wav", "C:\\P\\Sobra\\niño.mp3"}));
  // Label1 is Hay:, the number of paths taken and the log's header line.
  EXPECT_EQ(r.Label1.caption, u8("Hay: 2 Archivos borrados  14/03/2026 a las 09:26:53"));
  EXPECT_TRUE(r.Command1.visible);
  recuperar::Command1_Click(program);
  // Put back so later tests start in the folder they found.
  QDir::setCurrent(cwd);
  EXPECT_EQ(sb.readFile(u8("C:\\P\\Sobra\\uno.wav")), "uno");
  EXPECT_EQ(sb.readFile(u8("C:\\P\\Sobra\\niño.mp3")), "nino");
  // After the run Label1 gives the three counts, here both files restored.
  EXPECT_EQ(r.Label1.caption, u8("Operación terminada\r\nRecuperados: 2   Omitidos: 0   Fallidos: 0"));
  EXPECT_TRUE(fp.dialogs.messages.isEmpty());  // everything back: nothing more to say
  EXPECT_FALSE(r.Command1.visible);
  EXPECT_FALSE(r.cmdOpen.visible);
}

// No folder was chosen, so the run would use C:\Back. Since that folder exists, the run is
// expected to refuse, leave CheckRuta ticked so a folder must be chosen, and keep ruta empty.
TEST_F(CleanupRoad, AnExistingDefaultFolderStopsTheRunWithTheWindowsText) {
  sb.makeFolder(u8("C:\\Back"));
  sb.writeFile(u8("C:\\P\\x.hdp"), "h");
  // An associated file with CheckBorraAsociados ticked shows the refusal comes before the
  // associated deletion too.
  program.form1.ListAsociados.setItems({u8("C:\\P\\x.hdp")});
  options(true, true).CheckBorraAsociados.checked = true;
  bacup::BorrarSeleccionados(program);
  EXPECT_EQ(pb().TextSound.caption, u8("La carpeta por defecto : C:\\Back ya existe, elegir otra"));
  EXPECT_TRUE(pb().TextSound.visible);
  expectRefusalShown(u8("La carpeta por defecto : C:\\Back ya existe, elegir otra"));
  EXPECT_TRUE(b().CheckRuta.checked);
  EXPECT_TRUE(b().ruta.isEmpty());
  EXPECT_TRUE(exists("C:\\P\\Sobra\\uno.wav"));
  EXPECT_TRUE(exists("C:\\P\\x.hdp"));  // nothing is deleted, associated files included
  // No copy is attempted either.
  EXPECT_TRUE(copier.calls.isEmpty());
}

// Each pass raises just one of the two signals, operations.busy on the first and form1.Decoding on
// the second; either alone is enough to refuse.
TEST_F(CleanupRoad, RunsAreRefusedWhileSomethingElseRuns) {
  options(false, true);
  for (const bool decoding : {false, true}) {
    program.operations.busy = !decoding;
    program.form1.Decoding = decoding;
    bacup::BorrarSeleccionados(program);
    expectRefusalShown(u8("Hay una operación en curso: esperar a que termine."));
    EXPECT_TRUE(exists("C:\\P\\Sobra\\uno.wav"));
  }
}

// Each case refills the list, breaks one thing the run checks and expects its refusal. The cases
// are changed project bytes and a new project in a subfolder whose upper-case .VIP still counts.
// The others are an emptied origen and projectsRewritten called after the analysis.
TEST_F(CleanupRoad, RunsAreRefusedWhenTheAnalysisNoLongerHolds) {
  struct Case {
    const char* name;
    std::function<void(CleanupRoad&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"a project grew", [](CleanupRoad& t) { t.sb.writeFile(u8("C:\\P\\Tema.vip"), "vip changed"); },
       "Un proyecto ha cambiado desde el análisis, volver a abrir el proyecto: C:\\P\\Tema.vip"},
      {"a new project in a subfolder", [](CleanupRoad& t) { t.sb.writeFile(u8("C:\\P\\Sobra\\Nuevo.VIP"), "v"); },
       "Un proyecto ha cambiado desde el análisis, volver a abrir el proyecto: C:\\P\\Sobra\\Nuevo.VIP"},
      {"lines not from a complete analysis", [](CleanupRoad& t) { t.pb().origen = OrigenLista{}; },
       "La lista es de un análisis anterior o se han actualizado los proyectos: volver a abrir el proyecto."},
      {"a path update since the analysis", [](CleanupRoad& t) { t.program.analysis.projectsRewritten(); },
       "La lista es de un análisis anterior o se han actualizado los proyectos: volver a abrir el proyecto."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Refilled first, so the previous case's change or unload leaves no trace.
    analysis::LlenarListBorrar(program, analysisResult());
    c.change(*this);
    options(false, true);
    bacup::BorrarSeleccionados(program);
    expectRefusalShown(u8(c.message));
    EXPECT_TRUE(exists("C:\\P\\Sobra\\uno.wav"));
    // Tema.vip gets its old bytes back and Nuevo.VIP goes. The next pass's analysisResult reads
    // the new stamp, so this rewrite does not trip it.
    sb.writeFile(u8("C:\\P\\Tema.vip"), "vip");
    QFile::remove(sb.host(u8("C:\\P\\Sobra\\Nuevo.VIP")));
    // BacUp is unloaded so the next pass opens it fresh through options.
    bacup::Unload(program);
  }
}

// The check before the run follows linked folders into trees of any size:
// the window keeps answering while it does, and a program told to quit
// meanwhile deletes nothing.
TEST_F(CleanupRoad, TheCheckBehindALinkedFolderKeepsTheWindowAnswering) {
  // Six nested folders, Lejos and a to e, sit outside C:\P and are reached from it only through
  // the symbolic link made next.
  sb.makeFolder(u8("C:\\Lejos\\a\\b\\c\\d\\e"));
  ASSERT_TRUE(QFile::link(sb.host(u8("C:\\Lejos")), sb.host(u8("C:\\P\\Enlace"))));
  fp.clock.stepMs = 25;  // every check finds its interval passed
  int beforeTheRun = 0;
  // Counts pumps made while operations.busy is still false, before the run proper starts.
  fp.pump.onPump = [&](int) { beforeTheRun += !program.operations.busy; };
  options(false, true);
  bacup::BorrarSeleccionados(program);
  EXPECT_GE(beforeTheRun, 6);  // once for each folder behind the link
  // The long check does not stop the run: uno.wav is deleted.
  EXPECT_FALSE(exists("C:\\P\\Sobra\\uno.wav"));

  // uno.wav is written back and the list refilled, so its new identity is recorded.
  sb.writeFile(u8("C:\\P\\Sobra\\uno.wav"), "uno");
  analysis::LlenarListBorrar(program, analysisResult());
  // Now every pump asks the program to quit, so the quit arrives during the check.
  fp.pump.onPump = [&](int) { program.operations.quitting = true; };
  options(false, true);
  bacup::BorrarSeleccionados(program);
  EXPECT_TRUE(exists("C:\\P\\Sobra\\uno.wav"));
  EXPECT_TRUE(copier.calls.isEmpty());
  // Cleared so nothing after this step sees a quitting program.
  program.operations.quitting = false;
}

TEST_F(CleanupRoad, TheClosingLabelCountsWhatWasKept) {
  ::chmod(QFile::encodeName(sb.host(u8("C:\\P\\Sobra\\uno.wav"))).constData(), 0444);
  // uno.wav is made read-only just above. The run counts it under Conservados, not Fallidos, names
  // it in TextSound with that reason and leaves it in place, while the other two are copied and
  // deleted.
  options(true, true);
  chooseFolder("Copia", "D:\\Backups");
  carpetaback::cmdCarpeta_Click(program);
  EXPECT_EQ(b().LabelInfo.caption.toStdString(),
            "Borrados: 2   Conservados: 1   Fallidos: 0\r\nCopia de seguridad en: D:\\Backups\\Copia");
  EXPECT_EQ(pb().TextSound.caption, u8("No borrado (solo lectura): C:\\P\\Sobra\\uno.wav"));
  EXPECT_TRUE(exists("C:\\P\\Sobra\\uno.wav"));
}

// Every file the run kept or could not copy is named in the report box, not
// only the first; an unticked file whose copy failed is one of them.
TEST_F(CleanupRoad, TheReportNamesEveryFileKeptOrWithoutACopy) {
  ::chmod(QFile::encodeName(sb.host(u8("C:\\P\\Sobra\\uno.wav"))).constData(), 0444);
  // tres.ogg is unticked so it stays, and the copier is set to fail for it.
  pb().ListStatus.setTicked(2, false);
  copier.failFor.insert(u8("tres.ogg"));
  options(true, true);
  chooseFolder("Copia", "D:\\Backups");
  carpetaback::cmdCarpeta_Click(program);
  // TextSound shows only the first reason and counts the rest as (y 1 más); the one message box
  // lists each file.
  EXPECT_EQ(pb().TextSound.caption, u8("No borrado (solo lectura): C:\\P\\Sobra\\uno.wav  (y 1 más)"));
  ASSERT_EQ(fp.dialogs.messages.size(), 1);
  // Borrados 1 is niño.mp3, Conservados 1 the read-only uno.wav, and Fallidos 1 tres.ogg's failed
  // copy.
  EXPECT_EQ(fp.dialogs.messages[0].text.toStdString(),
            "Borrados: 1   Conservados: 1   Fallidos: 1\r\nCopia de seguridad en: D:\\Backups\\Copia\r\n"
            "No borrado (solo lectura): C:\\P\\Sobra\\uno.wav\r\n"
            "Sin copia (copia fallida): C:\\P\\Sobra\\tres.ogg");
  EXPECT_EQ(fp.dialogs.messages[0].title, u8("Opciones de copia de seguridad"));
}

// The result names the folder the run used: without "Elegir ruta y nombre de
// Backup" the default one, whatever the backup-folder window showed; with
// the backup only, the folder made and its empty log.
TEST_F(CleanupRoad, TheResultNamesTheBackupFolderUsed) {
  struct Case {
    const char* name;
    bool elegirRuta, borrar;
    const char* label;
    const char* log;
  };
  const Case cases[] = {
      {"default folder although one was chosen", false, true,
       " >> Se han efectuado todas las operaciones << \r\nCopia de seguridad en: C:\\Back", "C:\\Back\\Archivos_Borrados.log"},
      {"chosen folder", true, true,
       " >> Se han efectuado todas las operaciones << \r\nCopia de seguridad en: D:\\Backups\\Copia",
       "D:\\Backups\\Copia\\Archivos_Borrados.log"},
      {"backup only", true, false, "Copia de seguridad en: D:\\Backups\\Copia",
       "D:\\Backups\\Copia\\Archivos_Borrados.log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options(true, c.borrar);
    chooseFolder("Copia", "D:\\Backups");
    // Set after chooseFolder, so the first case has a folder chosen but CheckRuta off, and its run
    // must still use C:\Back.
    b().CheckRuta.checked = c.elegirRuta;
    carpetaback::cmdCarpeta_Click(program);
    // TextSound is printed on failure to show why a run stopped.
    EXPECT_EQ(b().LabelInfo.caption.toStdString(), c.label) << pb().TextSound.caption.toStdString();
    EXPECT_TRUE(b().LabelInfo.visible);
    // In the backup-only case the log is still written, and the label lacks the opening line the
    // deleting runs show.
    EXPECT_TRUE(exists(c.log));
    // Clears both folders, closes BacUp and writes the three files anew before refilling the list,
    // so each case finds no earlier log and identities that match.
    QDir(sb.host(u8("C:\\Back"))).removeRecursively();
    QDir(sb.host(u8("D:\\Backups\\Copia"))).removeRecursively();
    bacup::Salir_Click(program);
    for (const char* f : {"C:\\P\\Sobra\\uno.wav", "C:\\P\\Sobra\\niño.mp3", "C:\\P\\Sobra\\tres.ogg"})
      sb.writeFile(u8(f), "x");
    analysis::LlenarListBorrar(program, analysisResult());
  }
}

// A backup folder that cannot be used is refused where the user looks; a
// folder chosen outside every drive is said to be so when it is chosen.
TEST_F(CleanupRoad, AnUnusableBackupFolderIsRefusedInAMessageBox) {
  options(true, true);
  chooseFolder("Copia", "D:\\Backups");
  b().ruta = u8("\\Copia");  // the browser was cancelled
  // The run refuses the path with no drive.
  carpetaback::cmdCarpeta_Click(program);
  expectRefusalShown(u8("La ruta de la copia de seguridad no es válida: \\Copia"));
  EXPECT_TRUE(exists("C:\\P\\Sobra\\uno.wav"));

  // Reopened and given a folder outside the drives. The one message expected is from this choice,
  // since expectRefusalShown cleared the earlier refusal.
  carpetaback::Show(program);
  carpetaback::TextCarpeta_Change(program, u8("Copia"));
  fp.dialogs.folders.push_back(QStringLiteral("/"));  // outside every drive of the program
  carpetaback::New_Click(program);
  ASSERT_EQ(fp.dialogs.messages.size(), 1);
  EXPECT_EQ(fp.dialogs.messages[0].text.toStdString(),
            "La carpeta elegida no está en ninguna unidad del programa:\r\n/");
  // The rejected choice leaves ruta as it was.
  EXPECT_EQ(b().ruta, u8("\\Copia"));
}

// Both associated files get identities in origen as an analysis would record them. With both boxes
// off only these go, their count reaches LabelErase and LabelInfo stays hidden.
TEST_F(CleanupRoad, AssociatedCountGoesToTheListCaption) {
  sb.writeFile(u8("C:\\P\\x.hdp"), "h");
  sb.writeFile(u8("C:\\P\\x.cue"), "c");
  program.form1.ListAsociados.setItems(paths({"C:\\P\\x.hdp", "C:\\P\\x.cue"}));
  for (const QString& p : program.form1.ListAsociados.items())
    pb().origen.identidadesAsociados.insert(p, *platform::fileIdentity(p));
  options(false, false).CheckBorraAsociados.checked = true;
  bacup::BorrarSeleccionados(program);
  EXPECT_EQ(pb().LabelErase.caption, u8("Se han borrado: 2 archivos asociados"));
  EXPECT_FALSE(b().LabelInfo.visible);
  EXPECT_TRUE(exists("C:\\P\\Sobra\\uno.wav"));
}

// A removed line and an untick must live through hiding ParaBorrar and loading and closing BacUp.
// Only cmdReset_Click clears both lists, unloads BacUp and CarpetaBack, hides the window and drops
// origen.
TEST_F(CleanupRoad, RemovedLinesAndUnticksOutliveTheWindowsUntilAReset) {
  paraborrar::Show(program);
  // Row 0 is uno.wav; after its removal row 1 is tres.ogg, the one unticked.
  paraborrar::ListBorrar_Select(program, 0);
  EXPECT_TRUE(paraborrar::KeyDown(program, paraborrar::kKeyDelete));
  pb().ListStatus.setTicked(1, false);
  // Two, because one of three lines was removed; the untick does not lower the count.
  EXPECT_EQ(pb().LabelErase.caption, u8("Archivos a borrar: 2"));

  paraborrar::Salir_Click(program);
  EXPECT_FALSE(pb().window.visible);
  options(false, false);  // opens BacUp, whose load shows the to-delete window again
  EXPECT_TRUE(pb().window.visible);
  bacup::cmdBorrar_Click(program);
  bacup::cmdBorrar_Click(program);
  bacup::Salir_Click(program);
  cleanup::CommandBorrado_Click(program);
  EXPECT_EQ(pb().ListBorrar.items(), paths({"C:\\P\\Sobra\\niño.mp3", "C:\\P\\Sobra\\tres.ogg"}));
  EXPECT_EQ(pb().ListStatus.items(), pb().ListBorrar.items());
  EXPECT_TRUE(pb().ListStatus.ticked(0));
  EXPECT_FALSE(pb().ListStatus.ticked(1));
  EXPECT_EQ(pb().LabelErase.caption, u8("Archivos a borrar: 2"));

  // Loads CarpetaBack, so the reset has it to unload.
  paraborrar::cmdHecho_Click(program);
  ASSERT_TRUE(program.windows.isLoaded<CarpetaBackModel>());
  cmdReset_Click(program);
  EXPECT_FALSE(program.windows.isLoaded<BacUpModel>());
  EXPECT_FALSE(program.windows.isLoaded<CarpetaBackModel>());
  EXPECT_FALSE(pb().window.visible);
  EXPECT_EQ(pb().ListBorrar.count(), 0);
  EXPECT_EQ(pb().ListStatus.count(), 0);
  EXPECT_FALSE(pb().origen.valid);
}

// Ten lines are copied in with CopiarListBorrados and row 4 (f4) is unticked. Deleting row 3 (f3)
// moves f4 and its untick to row 3 of both lists.
TEST_F(CleanupRoad, DeleteKeyKeepsBothListsParallel) {
  QStringList ten;
  for (int i = 0; i < 10; ++i) ten << QStringLiteral("C:\\P\\f%1.wav").arg(i);
  program.form1.ListBorrar.setItems(ten);
  analysis::CopiarListBorrados(program);
  pb().ListStatus.setTicked(4, false);
  paraborrar::ListBorrar_Select(program, 3);
  paraborrar::KeyDown(program, paraborrar::kKeyDelete);
  EXPECT_EQ(pb().ListBorrar.count(), 9);
  EXPECT_EQ(pb().ListStatus.count(), 9);
  EXPECT_EQ(pb().ListBorrar.item(3), u8("C:\\P\\f4.wav"));
  EXPECT_EQ(pb().ListStatus.item(3), u8("C:\\P\\f4.wav"));
  EXPECT_FALSE(pb().ListStatus.ticked(3));
  EXPECT_EQ(pb().LabelErase.caption, u8("Archivos a borrar: 9"));

  // A one-line list: deleting its line empties both lists, and the caption set just before stays,
  // so an emptied list does not rewrite it.
  program.form1.ListBorrar.setItems({u8("C:\\P\\solo.wav")});
  analysis::CopiarListBorrados(program);
  pb().LabelErase.caption = u8("antes");
  paraborrar::ListBorrar_Select(program, 0);
  paraborrar::KeyDown(program, paraborrar::kKeyDelete);
  EXPECT_EQ(pb().ListBorrar.count(), 0);
  EXPECT_EQ(pb().ListStatus.count(), 0);
  EXPECT_EQ(pb().LabelErase.caption, u8("antes"));
}

TEST_F(CleanupRoad, PreviewKeysAndMeter) {
  paraborrar::Show(program);
  paraborrar::CheckAudio_Click(program, true);
  EXPECT_TRUE(pb().ShapeVol.visible);
  const int volume = player::window(program).SliderVol.value;
  // The meter is three units per volume step and its top is 460 less its height, so its bottom
  // stays at 460: volume 50 would give height 150 and top 310.
  EXPECT_EQ(pb().ShapeVolHeight, volume * 3);
  EXPECT_EQ(pb().ShapeVolTop, 460 - volume * 3);
  paraborrar::ListBorrar_Select(program, 2);  // tres.ogg
  paraborrar::ListBorrar_MouseDown(program, 1);
  EXPECT_TRUE(pb().TextSound.visible);
  // tres.ogg is turned down with a notice and never given to the media engine.
  EXPECT_EQ(pb().TextSound.caption, u8("Este archivo no se puede reproducir"));
  EXPECT_TRUE(mediaEngine(program).URL().isEmpty());
  paraborrar::ListBorrar_Select(program, 0);
  paraborrar::ListBorrar_MouseDown(program, 1);
  EXPECT_FALSE(pb().TextSound.visible);
  // uno.wav plays, and the notice is hidden again.
  EXPECT_EQ(mediaEngine(program).URL(), u8("C:\\P\\Sobra\\uno.wav"));
  ASSERT_EQ(mediaEngine(program).playState(), platform::PlayState::Playing);
  EXPECT_TRUE(paraborrar::KeyDown(program, paraborrar::kKeySpace));  // playing: pause
  EXPECT_EQ(mediaEngine(program).playState(), platform::PlayState::Paused);
  EXPECT_TRUE(pb().ImagePlayPauSt[1].visible);
  EXPECT_TRUE(paraborrar::KeyDown(program, paraborrar::kKeySpace));  // paused: play again
  EXPECT_EQ(mediaEngine(program).playState(), platform::PlayState::Playing);
  // Plus raises the slider one step and the meter follows.
  paraborrar::KeyDown(program, paraborrar::kKeyPlus);
  EXPECT_EQ(player::window(program).SliderVol.value, volume + 1);
  EXPECT_EQ(pb().ShapeVolHeight, (volume + 1) * 3);
  paraborrar::CheckAudio_Click(program, false);
  EXPECT_FALSE(pb().ShapeVol.visible);
  // Turning the preview off hides the meter and clears the engine's URL.
  EXPECT_TRUE(mediaEngine(program).URL().isEmpty());
}

TEST_F(CleanupRoad, BackupFolderWindowBuildsItsPath) {
  struct Case {
    const char* name;
    const char* folder;
    const char* ruta;
  };
  sb.makeFolder(u8("D:\\"));
  for (const Case& c : {Case{"Copia", "D:\\Backups", "D:\\Backups\\Copia"}, Case{"Copia", "D:\\", "D:\\\\Copia"}}) {
    carpetaback::Show(program);
    carpetaback::TextCarpeta_Change(program, u8(c.name));
    fp.dialogs.folders.push_back(sb.host(u8(c.folder)));
    carpetaback::New_Click(program);
    EXPECT_EQ(b().ruta, u8(c.ruta));
    // back is set once both a folder and a name are given.
    EXPECT_TRUE(program.windows.get<CarpetaBackModel>().back);
    carpetaback::Unload(program);
  }
  // The folder browser was titled Elegir unidad.
  EXPECT_EQ(fp.dialogs.folderTitles.value(0), u8("Elegir unidad"));

  carpetaback::Show(program);
  fp.dialogs.folders.push_back(sb.host(u8("D:\\Backups")));
  carpetaback::New_Click(program);  // no name typed: the browser opens, then the notice
  CarpetaBackModel& c = program.windows.get<CarpetaBackModel>();
  // Without a name the notice turns red, cmdCarpeta is hidden and back is false.
  EXPECT_EQ(c.Aviso.caption, u8("Hay que escribir un nombre de carpeta"));
  EXPECT_EQ(c.Aviso.backColor, rgb(255, 128, 128));
  EXPECT_FALSE(c.cmdCarpeta.visible);
  EXPECT_FALSE(c.back);

  // With ruta naming a folder that exists, cmdCarpeta refuses with the notice and empties the
  // typed name.
  carpetaback::TextCarpeta_Change(program, u8("Backups"));
  b().ruta = u8("D:\\Backups");
  carpetaback::cmdCarpeta_Click(program);
  EXPECT_EQ(c.Aviso.caption, u8("La carpeta: D:\\Backups ya existe"));
  EXPECT_TRUE(c.TextCarpeta.caption.isEmpty());
}

TEST_F(CleanupRoad, RestoreRefusesWrongNamesAndLogsWithoutFiles) {
  // A log named in lower case and holding 200 bytes of x is refused as not valid, and the window
  // is hidden.
  sb.writeFile(u8("D:\\Copia\\archivos_borrados.log"), QByteArray(200, 'x'));
  recuperar::Show(program);
  recuperar::AbrirLog(program, u8("D:\\Copia\\archivos_borrados.log"));
  EXPECT_EQ(program.windows.get<RecuperarModel>().Label1.caption, u8("Este archivo no es válido"));
  EXPECT_FALSE(program.windows.get<RecuperarModel>().window.visible);

  // A header and dash line with no paths puts the warning in the main window's ListPath and
  // unloads RecuperarModel.
  sb.writeFile(u8("D:\\Copia\\Archivos_Borrados.log"),
               "Archivos borrados  14/03/2026 a las 09:26:53\r\n" + QByteArray(61, '-') + "\r\n");
  recuperar::Show(program);
  recuperar::AbrirLog(program, u8("D:\\Copia\\Archivos_Borrados.log"));
  EXPECT_EQ(program.form1.ListPath.items(), (QStringList{u8(" >>> AVISO <<< "),
                                                         u8("   Este archivo no tiene archivos para recuperar")}));
  EXPECT_TRUE(program.form1.ListPath.visible);
  EXPECT_FALSE(program.windows.isLoaded<RecuperarModel>());

  fp.dialogs.files.push_back(std::nullopt);  // cancelled: nothing changes
  recuperar::Show(program);
  recuperar::cmdOpen_Click(program);
  // The label stays hidden and the list empty.
  EXPECT_FALSE(program.windows.get<RecuperarModel>().Label1.visible);
  EXPECT_EQ(program.windows.get<RecuperarModel>().ListRecuperar.count(), 0);
}

// Of the four lines after the dashes only uno.wav passes; the .. path, the Q: drive and basura
// make the 3 discarded lines in Label1.
TEST_F(CleanupRoad, RestoreListsAHandEditedLogWithoutItsBadLines) {
  sb.writeFile(u8("D:\\Copia\\uno.wav"), "uno");
  sb.writeFile(u8("D:\\Copia\\Archivos_Borrados.log"),
               "Archivos borrados  14/03/2026 a las 09:26:53\r\n" + QByteArray(61, '-') +
                   "\r\nC:\\P\\Sobra\\uno.wav\r\nC:\\P\\..\\..\\..\\etc\\x.wav\r\nQ:\\fuera.wav\r\nbasura\r\n");
  recuperar::Show(program);
  recuperar::AbrirLog(program, u8("D:\\Copia\\Archivos_Borrados.log"));
  RecuperarModel& r = program.windows.get<RecuperarModel>();
  EXPECT_EQ(r.ListRecuperar.items(), paths({"C:\\P\\Sobra\\uno.wav"}));
  EXPECT_EQ(r.Label1.caption, u8("Hay: 1 Archivos borrados  14/03/2026 a las 09:26:53\r\n"
                                 "Líneas descartadas (ruta no válida): 3"));
  // The target now differs from its copy, so restoring it asks a question; the one answer queued
  // is No.
  sb.writeFile(u8("C:\\P\\Sobra\\uno.wav"), "cambiado");
  fp.dialogs.answers.push_back(platform::MsgResult::No);
  recuperar::Command1_Click(program);
  ASSERT_EQ(fp.dialogs.messages.size(), 1);
  // The question offers yes, no, yes to all and no to all.
  EXPECT_EQ(fp.dialogs.messages[0].buttons, platform::MsgButtons::YesNoYesToAllNoToAll);
  EXPECT_EQ(sb.readFile(u8("C:\\P\\Sobra\\uno.wav")), "cambiado");
  // A file kept on No is omitted, not failed.
  EXPECT_EQ(r.Label1.caption, u8("Operación terminada\r\nRecuperados: 0   Omitidos: 1   Fallidos: 0"));
}

// The restore names every file it did not put back, with why, and tells a
// file the run never deleted (still in its place, no copy) from a failure; a
// log of which no file was deleted (a simulated run) is said to be so.
TEST_F(CleanupRoad, TheRestoreReportNamesWhatItDidNotPutBack) {
  const QByteArray header = "Archivos borrados  14/03/2026 a las 09:26:53\r\n" + QByteArray(61, '-') + "\r\n";
  // niño is written as the one byte 0xF1, not as UTF-8, and is expected back as niño.mp3 in the
  // report.
  const QByteArray lines = "C:\\P\\Sobra\\uno.wav\r\nC:\\P\\Sobra\\ni\xF1o.mp3\r\nC:\\P\\Sobra\\tres.ogg\r\n";
  struct Case {
    const char* name;
    bool deleted;  // uno.wav and niño.mp3 deleted, uno.wav's copy kept
    const char* label;
    const char* report;
  };
  const Case cases[] = {
      {"a real run", true, "Operación terminada\r\nRecuperados: 1   Omitidos: 1   Fallidos: 1",
       "Operación terminada\r\nRecuperados: 1   Omitidos: 1   Fallidos: 1\r\n\r\n"
       "No se llegaron a borrar (siguen en su sitio, sin copia):\r\nC:\\P\\Sobra\\tres.ogg\r\n\r\n"
       "No recuperados:\r\nC:\\P\\Sobra\\niño.mp3 (no hay copia en la carpeta del registro)"},
      {"a simulated run", false, "Operación terminada\r\nRecuperados: 0   Omitidos: 3   Fallidos: 0",
       "Operación terminada\r\nRecuperados: 0   Omitidos: 3   Fallidos: 0\r\n\r\n"
       "Ningún archivo de este registro se llegó a borrar: todos siguen en su sitio y no hay copia de ellos en la "
       "carpeta del registro. Es el registro de un borrado simulado."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass starts with an empty D:\Copia and uno.wav and niño.mp3 in place; tres.ogg from
    // SetUp is never deleted and has no copy.
    QDir(sb.host(u8("D:\\Copia"))).removeRecursively();
    sb.writeFile(u8("C:\\P\\Sobra\\uno.wav"), "uno");
    sb.writeFile(u8("C:\\P\\Sobra\\niño.mp3"), "nino");
    sb.writeFile(u8("D:\\Copia\\Archivos_Borrados.log"), header + lines);
    // Real run: uno.wav comes back from its copy, tres.ogg is still in place so it is omitted and
    // listed apart, and niño.mp3 is gone with no copy, the one failure. Simulated run: all three
    // are in place and all are omitted.
    if (c.deleted) {
      sb.writeFile(u8("D:\\Copia\\uno.wav"), "uno");
      QFile::remove(sb.host(u8("C:\\P\\Sobra\\uno.wav")));
      QFile::remove(sb.host(u8("C:\\P\\Sobra\\niño.mp3")));
    }
    recuperar::Show(program);
    recuperar::AbrirLog(program, u8("D:\\Copia\\Archivos_Borrados.log"));
    recuperar::Command1_Click(program);
    EXPECT_EQ(program.windows.get<RecuperarModel>().Label1.caption.toStdString(), c.label);
    ASSERT_EQ(fp.dialogs.messages.size(), 1);
    EXPECT_EQ(fp.dialogs.messages[0].text.toStdString(), c.report);
    EXPECT_EQ(fp.dialogs.messages[0].title, u8("Recuperar"));
    // tres.ogg keeps its bytes in both cases.
    EXPECT_EQ(sb.readFile(u8("C:\\P\\Sobra\\tres.ogg")), "tres");
    fp.dialogs.messages.clear();
    // Unloaded so the next pass opens the window fresh.
    recuperar::Unload(program);
  }
}

// A log whose last line was cut while it was written lists that line apart,
// as a file never deleted; a last line without its line end whose copy is in
// the folder (a log edited by hand) is restored like the others.
TEST_F(CleanupRoad, ALogCutInItsLastLineIsReadAsWhatItIs) {
  const QByteArray header = "Archivos borrados  14/03/2026 a las 09:26:53\r\n" + QByteArray(61, '-') + "\r\n";
  sb.writeFile(u8("D:\\Copia\\uno.wav"), "uno");
  sb.writeFile(u8("D:\\Copia\\tres.ogg"), "tres");
  // Both are gone from their places, each with a copy in D:\Copia.
  QFile::remove(sb.host(u8("C:\\P\\Sobra\\uno.wav")));
  QFile::remove(sb.host(u8("C:\\P\\Sobra\\tres.ogg")));
  struct Case {
    const char* name;
    QByteArray tail;
    QStringList listed;
    const char* label;
  };
  const Case cases[] = {
      {"cut", "C:\\P\\Sobra\\ni", paths({"C:\\P\\Sobra\\uno.wav"}),
       "Hay: 1 Archivos borrados  14/03/2026 a las 09:26:53\r\n"
       "Última línea incompleta (su archivo no se borró): C:\\P\\Sobra\\ni"},
      {"no final line end", "C:\\P\\Sobra\\tres.ogg", paths({"C:\\P\\Sobra\\uno.wav", "C:\\P\\Sobra\\tres.ogg"}),
       "Hay: 2 Archivos borrados  14/03/2026 a las 09:26:53"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In both cases the log's last line has no line end.
    sb.writeFile(u8("D:\\Copia\\Archivos_Borrados.log"), header + "C:\\P\\Sobra\\uno.wav\r\n" + c.tail);
    recuperar::Show(program);
    recuperar::AbrirLog(program, u8("D:\\Copia\\Archivos_Borrados.log"));
    RecuperarModel& r = program.windows.get<RecuperarModel>();
    EXPECT_EQ(r.ListRecuperar.items(), c.listed);
    EXPECT_EQ(r.Label1.caption.toStdString(), c.label);
    // In the second case uno.wav is already back from the first with the copy's bytes, so it is
    // skipped without a question.
    recuperar::Command1_Click(program);
    // The cut line counts as no failure, and nothing calls for a message box.
    EXPECT_TRUE(r.Label1.caption.endsWith(u8("Fallidos: 0"))) << r.Label1.caption.toStdString();
    EXPECT_TRUE(fp.dialogs.messages.isEmpty());
    recuperar::Unload(program);
  }
  // tres.ogg was restored from its copy by the second case.
  EXPECT_EQ(sb.readFile(u8("C:\\P\\Sobra\\tres.ogg")), "tres");
}

TEST_F(CleanupRoad, LostFilesAreSavedLineByLine) {
  PerdidosModel& p = program.windows.get<PerdidosModel>();
  const QString dashes(100, u'-');
  // Project lines, paths and a dash separator are all written as they stand.
  p.ListPerdidos.setItems({u8("1 --> C:\\P\\Tema.vip"), u8("C:\\P\\falta.wav"), dashes, u8("2 --> C:\\P\\Otro.vip"),
                           u8("C:\\P\\niño.wav")});
  // The chosen file already holds other text; the expected bytes show it replaced whole.
  sb.writeFile(u8("D:\\perdidos.log"), "contenido anterior que es mas largo\r\n");
  fp.dialogs.files.push_back(sb.host(u8("D:\\perdidos.log")));
  perdidos::cmdLog_Click(program);
  ASSERT_EQ(fp.dialogs.requests.size(), 1);
  EXPECT_EQ(fp.dialogs.requests[0].filter, u8("Archivos log (*.log)|*.log"));
  EXPECT_EQ(fp.dialogs.requests[0].defaultSuffix, u8("log"));
  // The save dialog offers .log files, adds log when no suffix is typed and asks before
  // overwriting.
  EXPECT_TRUE(fp.dialogs.requests[0].confirmOverwrite);
  EXPECT_TRUE(p.window.topmost);
  // Each line ends in CRLF, and niño is written as the byte 0xF1.
  EXPECT_EQ(sb.readFile(u8("D:\\perdidos.log")),
            "1 --> C:\\P\\Tema.vip\r\nC:\\P\\falta.wav\r\n" + QByteArray(100, '-') +
                "\r\n2 --> C:\\P\\Otro.vip\r\nC:\\P\\ni\xF1o.wav\r\n");

  // An empty list still creates the file, zero bytes long, and SalvarLog returns true.
  p.ListPerdidos.clear();
  EXPECT_TRUE(perdidos::SalvarLog(program, u8("D:\\vacio.log")));
  EXPECT_TRUE(exists("D:\\vacio.log"));
  EXPECT_EQ(sb.readFile(u8("D:\\vacio.log")).size(), 0);

  // A cancelled save dialog shows no message.
  fp.dialogs.files.push_back(std::nullopt);
  perdidos::cmdLog_Click(program);
  EXPECT_TRUE(fp.dialogs.messages.isEmpty());

  // Hiding keeps the list; the main window's button toggles and places the window.
  p.ListPerdidos.setItems({u8("x")});
  program.form1.leftTwips = 750;
  program.form1.topTwips = 300;
  // The button shows the window and places it from the main window's position set just above.
  perdidos::cmdPerdidos_Click(program);
  EXPECT_TRUE(p.window.visible);
  EXPECT_EQ(p.window.leftTwips, 2700);
  EXPECT_EQ(p.window.topTwips, 2200);
  // Closing hides the window but keeps its one line.
  perdidos::Salir_Click(program);
  EXPECT_FALSE(p.window.visible);
  EXPECT_EQ(p.ListPerdidos.count(), 1);
}

// The run touches only the files the analysis saw: a listed file that is no
// longer that file when the run comes to it (another file put under its name,
// or the same file rewritten or touched) is neither copied nor deleted, and is
// reported with its path; the others are deleted.
void setTime(const QString& host, qint64 seconds) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(seconds), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(host).constData(), times, 0), 0);
}

// The ways a file can stop being the one the analysis saw.
struct Swap {
  const char* name;
  std::function<void(const QString& host)> swap;
};
// Three swaps. The first keeps the bytes and modification time but moves a new file onto the name,
// so only the file's identity tells it apart. The second appends one byte, and the third moves the
// modification time.
const Swap kSwaps[] = {
    {"another file under its name, same bytes and time",
     [](const QString& host) {
       struct stat st;
       ASSERT_EQ(::stat(QFile::encodeName(host).constData(), &st), 0);
       QFile old(host);
       ASSERT_TRUE(old.open(QIODevice::ReadOnly));
       const QByteArray bytes = old.readAll();
       QFile other(host + QStringLiteral(".nuevo"));
       ASSERT_TRUE(other.open(QIODevice::WriteOnly));
       other.write(bytes);
       other.close();
       // Copies the old modification time, nanoseconds included, onto the new file.
       const struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
       ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(other.fileName()).constData(), times, 0), 0);
       // rename moves the new file onto the name, so the path now leads to another file.
       ASSERT_EQ(::rename(QFile::encodeName(other.fileName()).constData(), QFile::encodeName(host).constData()), 0);
     }},
    {"the same file grown",
     [](const QString& host) {
       QFile f(host);
       ASSERT_TRUE(f.open(QIODevice::Append));
       // Grows the file by one byte.
       f.write("+");
     }},
    {"the same file touched", [](const QString& host) { setTime(host, 2000000000); }},
};

// A project using C:\P\voz.wav beside the given files, opened through the
// real open road; `dated` gets a modification time of its own first.
void openTema(test::DriveSandbox& sb, test::FakeProgram& fp,
              std::initializer_list<std::pair<const char*, const char*>> files, const char* dated) {
  // The project refers to voz.wav alone, so the files passed in are left for the analysis to list.
  test::VipBuilder vip;
  vip.ownPath = "C:\\P\\Tema.vip";
  vip.path("C:\\P\\voz.wav");
  sb.writeFile(u8("C:\\P\\Tema.vip"), vip.build());
  sb.writeFile(u8("C:\\P\\voz.wav"), "voz");
  for (const auto& [path, bytes] : files) sb.writeFile(u8(path), bytes);
  // dated gets a time unlike the one the touched swap sets, so that swap is a real change.
  setTime(sb.host(u8(dated)), 1500000000);
  fp.dialogs.files.push_back(sb.host(u8("C:\\P\\Tema.vip")));
  // Opens the project through the real open road, with the dialog returning Tema.vip.
  analysis::AbrirFichero_Click(fp.program);
}

// Three swaps, each with and without a backup, each in a fresh sandbox and program.
TEST(DeletionAfterTheOpenRoad, AFileSwappedSinceTheAnalysisIsKeptAndReported) {
  for (const Swap& c : kSwaps)
    for (const bool backup : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (backup ? ", with backup" : ", without backup"));
      test::DriveSandbox sb{QStringLiteral("CD")};
      test::FakeProgram fp;
      Program& program = fp.program;
      PlatformCopier copier;
      services().copier = &copier;
      // Resets services() even when an ASSERT ends the iteration early.
      const auto reset = qScopeGuard([] { services() = Services{}; });
      openTema(sb, fp, {{"C:\\P\\Sobra\\dos.wav", "dos"}, {"C:\\P\\Sobra\\uno.wav", "uno"}},
               "C:\\P\\Sobra\\uno.wav");
      ParaBorrarModel& pb = program.windows.get<ParaBorrarModel>();
      // The analysis lists the two Sobra files; voz.wav is in use and Tema.vip is the project.
      ASSERT_EQ(pb.ListBorrar.items(), paths({"C:\\P\\Sobra\\dos.wav", "C:\\P\\Sobra\\uno.wav"}));

      c.swap(sb.host(u8("C:\\P\\Sobra\\uno.wav")));
      // The swapped bytes, kept to show the run left them as they were.
      const QByteArray swapped = sb.readFile(u8("C:\\P\\Sobra\\uno.wav"));
      cleanup::CommandBorrado_Click(program);
      BacUpModel& b = program.windows.get<BacUpModel>();
      b.CheckBackup.checked = backup;
      b.CheckBorrar.checked = true;
      bacup::BorrarSeleccionados(program);

      EXPECT_FALSE(QFile::exists(sb.host(u8("C:\\P\\Sobra\\dos.wav"))));
      EXPECT_EQ(sb.readFile(u8("C:\\P\\Sobra\\uno.wav")), swapped);
      EXPECT_EQ(pb.TextSound.caption, u8("No borrado (no es el archivo analizado): C:\\P\\Sobra\\uno.wav"));
      EXPECT_TRUE(pb.TextSound.visible);
      // dos.wav counts under Borrados and the swapped uno.wav under Fallidos, not Conservados.
      EXPECT_EQ(b.LabelInfo.caption, u8("Borrados: 1   Conservados: 0   Fallidos: 1") +
                                         (backup ? u8("\r\nCopia de seguridad en: C:\\Back") : QString()));
      if (backup) {
        // With a backup, only dos.wav is copied beside the log.
        EXPECT_EQ(QDir(sb.host(u8("C:\\Back"))).entryList(QDir::Files, QDir::Name),
                  paths({"Archivos_Borrados.log", "dos.wav"}));
      }
    }
}

// The same holds for the side files the run deletes with "Borrar todos los
// asociados": one swapped since the analysis is kept and reported, the other
// side files and the listed files are deleted.
TEST(DeletionAfterTheOpenRoad, ASideFileSwappedSinceTheAnalysisIsKeptAndReported) {
  struct Run {
    const char* name;
    bool borrar;
    bool backup;
  };
  const Run runs[] = {{"side files only", false, false},
                      {"with the listed files", true, false},
                      {"with the listed files and a backup", true, true}};
  for (const Swap& c : kSwaps)
    for (const Run& run : runs) {
      SCOPED_TRACE(std::string(c.name) + ", " + run.name);
      test::DriveSandbox sb{QStringLiteral("CD")};
      test::FakeProgram fp;
      Program& program = fp.program;
      PlatformCopier copier;
      services().copier = &copier;
      const auto reset = qScopeGuard([] { services() = Services{}; });
      openTema(sb, fp,
               {{"C:\\P\\Sobra\\dos.wav", "dos"}, {"C:\\P\\Sobra\\uno.hdp", "uno"}, {"C:\\P\\Sobra\\tres.cue", "tres"}},
               "C:\\P\\Sobra\\uno.hdp");
      ParaBorrarModel& pb = program.windows.get<ParaBorrarModel>();
      ASSERT_EQ(pb.ListBorrar.items(), paths({"C:\\P\\Sobra\\dos.wav"}));
      // uno.hdp and tres.cue are found as associated files, not listed for deletion.
      ASSERT_EQ(program.form1.ListAsociados.items(), paths({"C:\\P\\Sobra\\uno.hdp", "C:\\P\\Sobra\\tres.cue"}));

      c.swap(sb.host(u8("C:\\P\\Sobra\\uno.hdp")));
      const QByteArray swapped = sb.readFile(u8("C:\\P\\Sobra\\uno.hdp"));
      cleanup::CommandBorrado_Click(program);
      BacUpModel& b = program.windows.get<BacUpModel>();
      b.CheckBackup.checked = run.backup;
      b.CheckBorrar.checked = run.borrar;
      b.CheckBorraAsociados.checked = true;
      bacup::BorrarSeleccionados(program);

      EXPECT_EQ(sb.readFile(u8("C:\\P\\Sobra\\uno.hdp")), swapped);
      EXPECT_FALSE(QFile::exists(sb.host(u8("C:\\P\\Sobra\\tres.cue"))));
      // dos.wav goes only in the runs with borrar.
      EXPECT_EQ(QFile::exists(sb.host(u8("C:\\P\\Sobra\\dos.wav"))), !run.borrar);
      EXPECT_EQ(pb.TextSound.caption, u8("No borrado (no es el archivo analizado): C:\\P\\Sobra\\uno.hdp"));
      EXPECT_TRUE(pb.TextSound.visible);
      // One of the two associated files, tres.cue, is deleted.
      EXPECT_EQ(pb.LabelErase.caption, u8("Se han borrado: 1 archivos asociados"));
      // Borrados counts listed files only, 1 with borrar and 0 without, while the kept side file
      // is the one failure.
      EXPECT_EQ(b.LabelInfo.caption, u8("Borrados: ") + QString::number(run.borrar ? 1 : 0) +
                                         u8("   Conservados: 0   Fallidos: 1") +
                                         (run.backup ? u8("\r\nCopia de seguridad en: C:\\Back") : QString()));
      ASSERT_FALSE(fp.dialogs.messages.isEmpty());
      // The report box ends with the kept side file's line.
      EXPECT_TRUE(fp.dialogs.messages.back().text.endsWith(
          u8("\r\nNo borrado (no es el archivo analizado): C:\\P\\Sobra\\uno.hdp")))
          << fp.dialogs.messages.back().text.toStdString();
    }
}

}  // namespace
}  // namespace bw::cleanup

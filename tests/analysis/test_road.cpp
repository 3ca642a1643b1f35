// The open road driven through the model with a scripted dialog: project
// list, lists 1 to 4, lost files, captions, alerts and times; cancels; and a
// safety property over generated trees.
#include "analysis/analysis.h"
#include "analysis/lostfiles.h"
#include "analysis/openproject.h"
#include "analysis/usedfiles.h"
#include "model/reset.h"
#include "model/satellites.h"
#include "platform/codepage.h"
#include "roadfixture.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace bw::analysis {
namespace {

using test::RoadFixture;

// A line of 100 dashes that the lost-files list puts before each project header after the first.
const QString kDashes(100, u'-');

// The library of the typical request: two projects and a backup project in
// one folder, a MIDI project, copies with equal and other bytes, side files,
// FreezeData and a missing file.
void buildLibrary(RoadFixture& f) {
  // Tema.vip names voz.wav twice, a path that is missing on disk and a FreezeData file. Otro.vip
  // shares bajo.wav, the _BAK project is the only one using viejo.wav, and midi.vip has no marker
  // and no audio.
  f.project("C:\\Musica\\Proy\\Tema.vip",
            {"C:\\Musica\\Proy\\Audio\\voz.wav", "C:\\Musica\\Proy\\Audio\\bajo.wav", "C:\\Musica\\Proy\\Audio\\voz.wav",
             "D:\\Otro\\perdido.wav", "C:\\Musica\\Proy\\FreezeData\\f.wav"});
  f.project("C:\\Musica\\Proy\\Otro.vip", {"C:\\Musica\\Proy\\Audio\\bajo.wav", "C:\\Musica\\Proy\\Audio\\guit.mp3"});
  f.project("C:\\Musica\\Proy\\Tema_BAK.vip", {"C:\\Musica\\Proy\\Audio\\viejo.wav"});
  f.project("C:\\Musica\\Proy\\midi.vip", {}, false);
  f.audio("C:\\Musica\\Proy\\Audio\\voz.wav", "VOZ");
  f.audio("C:\\Musica\\Proy\\Audio\\bajo.wav", "BAJO");
  f.audio("C:\\Musica\\Proy\\Audio\\guit.mp3", "GUIT");
  f.audio("C:\\Musica\\Proy\\Audio\\viejo.wav", "VIEJO");
  f.audio("C:\\Musica\\Proy\\Audio\\suelto.wav", "SUELTO");
  // Files on disk: a side file, ".FLAC" and ".fla" takes, two FreezeData files, perdido.wav in a
  // folder other than the one the project names, a copy of voz.wav with equal bytes and a bajo.wav
  // with other bytes.
  f.audio("C:\\Musica\\Proy\\Audio\\voz.hdp", "side");
  f.audio("C:\\Musica\\Proy\\Audio\\Toma.FLAC", "flac");
  f.audio("C:\\Musica\\Proy\\Audio\\Toma.fla", "fla");
  f.audio("C:\\Musica\\Proy\\FreezeData\\f.wav", "F");
  f.audio("C:\\Musica\\Proy\\FreezeData\\x.wav", "X");
  f.audio("C:\\Musica\\Proy\\Sub\\perdido.wav", "P");
  f.audio("C:\\Musica\\Proy\\Sub\\copia\\voz.wav", "VOZ");
  f.audio("C:\\Musica\\Proy\\Sub\\otra\\bajo.wav", "OTRO BAJO");
}

// The unused files expected in list 4 and in the to-delete window, in this order.
const QStringList kList4 = {"C:\\Musica\\Proy\\Audio\\suelto.wav", "C:\\Musica\\Proy\\Audio\\viejo.wav",
                            "C:\\Musica\\Proy\\Sub\\otra\\bajo.wav", "C:\\Musica\\Proy\\Audio\\Toma.FLAC"};

TEST(OpenRoad, EndToEndOnTheLibrary) {
  // The default locale is process-wide, so it is set to Spanish for the captions (decimal comma)
  // and put back to C at the end of the test.
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  RoadFixture f;
  buildLibrary(f);
  Form1Model& m = f.program->form1;
  m.CheckSubPath.checked = true;
  // Queues the file that the scripted open dialog returns.
  f.choose("C:\\Musica\\Proy\\Tema.vip");
  // The tree listing yields once at its start: 125.3 seconds pass there.
  f.pump.onPump = [&](int n) {
    // 125300 ms is 2 min 5.3 s, shown below as "2 min 5 seg".
    if (n == 1) f.clock.now += 125'300;
  };
  AbrirFichero_Click(*f.program);

  ASSERT_EQ(f.dialogs.requests.size(), 1);
  EXPECT_EQ(f.dialogs.requests[0].filter, QStringLiteral("Proyectos (*.vip)|*.vip"));
  EXPECT_EQ(m.Path, QStringLiteral("C:\\Musica\\Proy\\Tema.vip"));
  // DirVip keeps the trailing backslash of the project's folder.
  EXPECT_EQ(m.DirVip, QStringLiteral("C:\\Musica\\Proy\\"));
  EXPECT_EQ(m.PathVip, QStringLiteral("C:\\Musica\\Proy\\Tema.vip"));

  // List 3.
  EXPECT_EQ(m.ListProyectos.items(),
            (QStringList{"1 --> C:\\Musica\\Proy\\Otro.vip", "2 --> C:\\Musica\\Proy\\Tema.vip"}));
  // List 3 holds two projects: the _BAK project and the MIDI project are not counted.
  EXPECT_EQ(m.LabelCheck[0].caption, QStringLiteral("Encontrados 2 proyectos en:"));
  EXPECT_EQ(m.LabelCheck[1].caption, QStringLiteral("C:\\Musica\\Proy\\"));
  EXPECT_TRUE(m.LabelCheck[0].visible && m.LabelCheck[1].visible);

  // List 1.
  EXPECT_EQ(m.ListVip.count(), 5);
  EXPECT_EQ(m.LabelCount[0].caption, QStringLiteral("5 Archivos utilizados en: C:\\Musica\\Proy\\Tema.vip"));
  EXPECT_EQ(m.LabelCount[1].caption, QStringLiteral("C:\\Musica\\Proy\\"));
  EXPECT_EQ(m.B_listProyectos, QStringLiteral("C:\\Musica\\Proy\\Tema.vip"));
  EXPECT_TRUE(m.ListVip.visible);

  // List 2.
  EXPECT_EQ(m.ListUtilizados.items(),
            (QStringList{"1 --> C:\\Musica\\Proy\\Otro.vip", "C:\\Musica\\Proy\\Audio\\bajo.wav",
                         "C:\\Musica\\Proy\\Audio\\guit.mp3", "2 --> C:\\Musica\\Proy\\Tema.vip",
                         "C:\\Musica\\Proy\\Audio\\voz.wav", "D:\\Otro\\perdido.wav",
                         "C:\\Musica\\Proy\\FreezeData\\f.wav"}));
  // 2 paths from Otro plus 5 from Tema give 7. voz.wav repeated inside Tema and bajo.wav already
  // under Otro are the 2 duplicates, so the total of distinct paths is 5.
  EXPECT_EQ(m.LabelAdd[0].caption, QStringLiteral("7 Archivos en: 2 proyectos, 2 duplicados; Total: 5"));
  EXPECT_EQ(m.LabelAdd[1].caption, QStringLiteral("C:\\Musica\\Proy\\"));
  EXPECT_TRUE(m.ListUtilizados.visible);

  // The disk scan and list 4.
  EXPECT_EQ(m.List1.items(),
            (QStringList{"C:\\Musica\\Proy\\Audio\\suelto.wav", "C:\\Musica\\Proy\\Audio\\viejo.wav",
                         "C:\\Musica\\Proy\\FreezeData\\f.wav", "C:\\Musica\\Proy\\FreezeData\\x.wav",
                         "C:\\Musica\\Proy\\Sub\\otra\\bajo.wav", "C:\\Musica\\Proy\\Audio\\voz.hdp",
                         "C:\\Musica\\Proy\\Audio\\Toma.fla", "C:\\Musica\\Proy\\Audio\\Toma.FLAC"}));
  EXPECT_EQ(m.ListBorrar.items(), kList4);
  // voz.hdp is set apart as a side file and is not offered in list 4.
  EXPECT_EQ(m.ListAsociados.items(), QStringList{"C:\\Musica\\Proy\\Audio\\voz.hdp"});
  EXPECT_FALSE(m.LabelErase[0].visible);
  EXPECT_EQ(m.LabelErase[1].caption, QStringLiteral("Archivos no utilizados: 4     Duplicados: 0    Total: 4"));
  EXPECT_TRUE(m.LabelErase[1].visible);
  EXPECT_TRUE(m.CommandBorrado.visible);
  EXPECT_TRUE(m.ListBorrar.visible);

  // peek gives the to-delete window only if it was created; null would mean the road never filled
  // it.
  const auto* pb = f.program->windows.peek<ParaBorrarModel>();
  ASSERT_NE(pb, nullptr);
  EXPECT_EQ(pb->ListBorrar.items(), kList4);
  EXPECT_EQ(pb->ListStatus.items(), kList4);
  // Every candidate starts ticked in the to-delete window.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(pb->ListStatus.ticked(i));
  EXPECT_EQ(pb->LabelErase.caption, QStringLiteral("Archivos no utilizados: 4"));

  // Lost files.
  const auto* lost = f.program->windows.peek<PerdidosModel>();
  ASSERT_NE(lost, nullptr);
  // Otro has no lost file, so only its header and the dashes appear. perdido.wav exists elsewhere
  // on disk but not at the path Tema names, so it is lost.
  EXPECT_EQ(lost->ListPerdidos.items(), (QStringList{"1 --> C:\\Musica\\Proy\\Otro.vip", kDashes,
                                                     "2 --> C:\\Musica\\Proy\\Tema.vip", "D:\\Otro\\perdido.wav"}));
  EXPECT_EQ(lost->TextEncontrados.caption, QStringLiteral("Encontrados: 1 archivos perdidos o desubicados"));
  EXPECT_TRUE(m.cmdPerdidos.visible);

  // Times, the end state of the window.
  EXPECT_EQ(m.TimeDeco.caption, QStringLiteral("2 min 5 seg"));
  EXPECT_EQ(m.TextLapsoTotal.caption, QStringLiteral("2 min 5 seg"));
  EXPECT_TRUE(m.TimeDeco.visible && m.LabelD.visible);
  EXPECT_EQ(m.LabelD.caption, QStringLiteral("Tiempo descodificación"));
  // The remaining checks cover the window's end state: timer stopped, decode flag and cancel flag
  // off, busy cleared, progress and cancel controls hidden, result controls shown.
  EXPECT_FALSE(m.TimerLap.enabled);
  EXPECT_FALSE(m.TextDecode.visible);
  EXPECT_FALSE(m.XP_ProgressBar1.visible || m.LabelAviso.visible || m.cmdCancelar.visible);
  EXPECT_TRUE(m.cmdReset.visible && m.ZoomListas.visible && m.SalvaListados.visible && m.ActualizarVip.visible);
  EXPECT_TRUE(m.ShapeVol.visible && m.LabelVol.visible);
  EXPECT_FALSE(m.Decoding || m.cancelar);
  EXPECT_FALSE(f.program->operations.busy);
  EXPECT_FALSE(m.ShowIco.visible);
  QLocale::setDefault(QLocale::c());
}

// 59000 ms is under a minute, so the time is shown in seconds with two decimals and a Spanish
// comma.
TEST(OpenRoad, SecondsBelowAMinuteWithTwoDecimals) {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  RoadFixture f;
  buildLibrary(f);
  f.program->form1.CheckSubPath.checked = true;
  f.choose("C:\\Musica\\Proy\\Tema.vip");
  f.pump.onPump = [&](int n) {
    if (n == 1) f.clock.now += 59'000;
  };
  AbrirFichero_Click(*f.program);
  EXPECT_EQ(f.program->form1.TimeDeco.caption, QStringLiteral("59,00 seg"));
  QLocale::setDefault(QLocale::c());
}

TEST(OpenRoad, ProjectListingOfOneFolderAndOfTheTree) {
  struct Case {
    bool subfolders, bak;
    QStringList projects;
  };
  // The projects mix a _BAK name, a Sub folder with an upper-case ".VIP" extension and a folder
  // whose name ends in _BAK.
  const QString a = "C:\\Lib\\a.vip", bak = "C:\\Lib\\b_BAK.vip", sub = "C:\\Lib\\Sub\\s.VIP",
                bakDir = "C:\\Lib\\Sub_BAK\\d.vip";
  // c.vip and the FreezeData project are never listed. b_BAK.vip needs CheckBAK. Sub_BAK\d.vip
  // appears in the tree listing even without CheckBAK. Numbers follow listing order.
  const Case cases[] = {
      {false, false, {"1 --> " + a}},
      {false, true, {"1 --> " + a, "2 --> " + bak}},
      {true, false, {"1 --> " + a, "2 --> " + sub, "3 --> " + bakDir}},
      {true, true, {"1 --> " + a, "2 --> " + bak, "3 --> " + sub, "4 --> " + bakDir}},
  };
  for (const Case& c : cases) {
    RoadFixture f;
    f.project(a, {"C:\\Lib\\x.wav"});
    f.project(bak, {"C:\\Lib\\x.wav"});
    f.project("C:\\Lib\\c.vip", {}, false);  // no audio: never listed
    f.project(sub, {"C:\\Lib\\x.wav"});
    f.project(bakDir, {"C:\\Lib\\x.wav"});
    f.project("C:\\Lib\\FreezeData\\z.vip", {"C:\\Lib\\x.wav"});
    f.program->form1.CheckSubPath.checked = c.subfolders;
    f.program->form1.CheckBAK.checked = c.bak;
    f.choose(a);
    AbrirFichero_Click(*f.program);
    EXPECT_EQ(f.program->form1.ListProyectos.items(), c.projects) << c.subfolders << c.bak;
  }
}

TEST(OpenRoad, ProjectsOfAFolderWhosePathHoldsBak) {
  // In both listings CheckBAK stays off, so the _BAK test is what decides.
  for (const bool subfolders : {false, true}) {
    RoadFixture f;
    f.project("C:\\Old_BAK\\a.vip", {"C:\\Old_BAK\\x.wav"});
    f.program->form1.CheckSubPath.checked = subfolders;
    f.choose("C:\\Old_BAK\\a.vip");
    AbrirFichero_Click(*f.program);
    // The one-folder listing tests the whole path, the tree listing the name.
    EXPECT_EQ(f.program->form1.ListProyectos.count(), subfolders ? 1 : 0);
  }
}

TEST(OpenRoad, CancelledDialogChangesNothingButTheAudioWindows) {
  RoadFixture f;
  Form1Model& m = f.program->form1;
  m.ListProyectos.addItem("1 --> C:\\P\\x.vip");
  // std::nullopt stands for a cancelled dialog; list 3 keeps its entry, and no decode is left
  // running.
  f.dialogs.files.push_back(std::nullopt);
  AbrirFichero_Click(*f.program);
  EXPECT_EQ(m.ListProyectos.count(), 1);
  EXPECT_FALSE(m.Decoding);
  EXPECT_FALSE(f.program->operations.busy);
}

TEST(OpenRoad, FileOutsideEveryDriveIsRefusedWithAMessage) {
  RoadFixture f;
  QTemporaryDir elsewhere;
  // The file lies in a temporary folder outside every sandbox drive.
  const QString host = elsewhere.path() + "/x.vip";
  QFile file(host);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  f.program->form1.ListProyectos.addItem("1 --> C:\\P\\x.vip");
  f.dialogs.files.push_back(host);
  AbrirFichero_Click(*f.program);
  ASSERT_EQ(f.dialogs.messages.size(), 1);
  EXPECT_TRUE(f.dialogs.messages[0].text.startsWith(QStringLiteral("El archivo elegido no está en ninguna unidad")));
  // The refusal happens before the reset, so the old list 3 entry survives.
  EXPECT_EQ(f.program->form1.ListProyectos.count(), 1);  // nothing reset
  EXPECT_FALSE(f.program->form1.Decoding);
}

// A project reached through a linked folder inside a drive is opened by its
// path through the link, wherever the link leads.
TEST(OpenRoad, AProjectThroughALinkedFolderInsideADriveIsOpened) {
  RoadFixture f;
  QTemporaryDir elsewhere;
  f.sandbox.makeFolder("C:\\P");
  // The link sits inside drive C but points to a temporary folder outside every drive; paths
  // through it must still resolve.
  ASSERT_TRUE(QFile::link(elsewhere.path(), f.sandbox.host("C:\\P\\Enlace")));
  f.project("C:\\P\\Enlace\\p.vip", {"C:\\P\\Enlace\\a.wav"});
  f.audio("C:\\P\\Enlace\\a.wav");
  f.audio("C:\\P\\Enlace\\u.wav");
  f.choose("C:\\P\\Enlace\\p.vip");
  AbrirFichero_Click(*f.program);
  EXPECT_TRUE(f.dialogs.messages.isEmpty());
  EXPECT_EQ(f.program->form1.ListProyectos.items(), QStringList{"1 --> C:\\P\\Enlace\\p.vip"});
  // a.wav is used, so only u.wav is offered.
  EXPECT_EQ(f.program->form1.ListBorrar.items(), QStringList{"C:\\P\\Enlace\\u.wav"});
}

TEST(OpenRoad, ProjectWithoutAudioIsRejectedAfterTheReset) {
  RoadFixture f;
  f.project("C:\\P\\midi.vip", {}, false);
  f.program->form1.ListUtilizados.addItem("viejo");
  f.choose("C:\\P\\midi.vip");
  AbrirFichero_Click(*f.program);
  const Form1Model& m = f.program->form1;
  // Finding no audio comes after the reset, which the empty list 2 on the next checks shows, and
  // it is reported in the alert box in this colour.
  EXPECT_EQ(m.TextDecode.caption, QStringLiteral(" >>> AVISO <<<   Este proyecto no tiene archivos de audio"));
  EXPECT_TRUE(m.TextDecode.visible);
  EXPECT_EQ(m.TextDecode.backColor, rgb(238, 128, 128));
  EXPECT_EQ(m.ListUtilizados.count(), 0);
  EXPECT_FALSE(m.Decoding);
}

TEST(OpenRoad, NothingHappensWhileADecodeRuns) {
  RoadFixture f;
  f.program->form1.Decoding = true;
  f.choose("C:\\P\\x.vip");
  AbrirFichero_Click(*f.program);
  // With a decode already running, the dialog is never even requested.
  EXPECT_TRUE(f.dialogs.requests.isEmpty());
}

TEST(OpenRoad, DeleteButtonFromTwoCandidatesOn) {
  for (const int unused : {0, 1, 2}) {
    RoadFixture f;
    f.project("C:\\P\\p.vip", {"C:\\P\\a.wav"});
    f.audio("C:\\P\\a.wav");
    for (int i = 0; i < unused; ++i) f.audio(QStringLiteral("C:\\P\\u%1.wav").arg(i));
    f.choose("C:\\P\\p.vip");
    AbrirFichero_Click(*f.program);
    const Form1Model& m = f.program->form1;
    EXPECT_EQ(m.ListBorrar.count(), unused);
    // The delete button needs at least two candidates; with none, the first erase label gives the
    // message and the second is hidden.
    EXPECT_EQ(m.CommandBorrado.visible, unused >= 2);
    if (unused == 0) {
      EXPECT_EQ(m.LabelErase[0].caption, QStringLiteral("No se han encontrado archivos no utilizados"));
      EXPECT_TRUE(m.LabelErase[0].visible);
      EXPECT_EQ(m.LabelErase[1].caption, QStringLiteral("Archivos no utilizados: 0"));
      EXPECT_FALSE(m.LabelErase[1].visible);
    } else {
      EXPECT_EQ(m.LabelErase[1].caption, QStringLiteral("Archivos no utilizados: %1     Duplicados: 0    Total: %1").arg(unused));
    }
  }
}

TEST(OpenRoad, NestedProjectFoldersCountADuplicate) {
  RoadFixture f;
  f.project("C:\\P\\p.vip", {"C:\\P\\a.wav"});
  f.project("C:\\P\\Sub\\s.vip", {"C:\\P\\a.wav"});
  f.audio("C:\\P\\a.wav");
  f.audio("C:\\P\\Sub\\nadie.wav");
  f.program->form1.CheckSubPath.checked = true;
  f.choose("C:\\P\\p.vip");
  AbrirFichero_Click(*f.program);
  const Form1Model& m = f.program->form1;
  // The tree scan from C:\P and the scan of Sub's project folder both reach nadie.wav. It appears
  // twice in List1, counts as 1 duplicate and is offered once.
  EXPECT_EQ(m.List1.items().count(QStringLiteral("C:\\P\\Sub\\nadie.wav")), 2);
  EXPECT_EQ(m.ListBorrar.items(), QStringList{"C:\\P\\Sub\\nadie.wav"});
  EXPECT_EQ(m.LabelErase[1].caption, QStringLiteral("Archivos no utilizados: 2     Duplicados: 1    Total: 1"));
}

// A project listed and then gone before the decode: its files would look
// unused, so nothing is offered.
TEST(OpenRoad, AProjectThatVanishesPublishesNothing) {
  RoadFixture f;
  f.project("C:\\P\\a.vip", {"C:\\P\\a.wav"});
  f.project("C:\\P\\b.vip", {"C:\\P\\b.wav"});
  f.audio("C:\\P\\a.wav");
  f.audio("C:\\P\\b.wav");
  f.choose("C:\\P\\a.vip");
  // The decode of list 1 yields: b.vip goes away then.
  f.clock.stepMs = 50;
  bool removed = false;
  f.pump.onPump = [&](int) {
    // Once list 1 has entries the decode is running; b.vip is removed at the first yield after
    // that, before its own decode.
    if (!removed && f.program->form1.ListVip.count() > 0) removed = QFile::remove(f.sandbox.host("C:\\P\\b.vip"));
  };
  AbrirFichero_Click(*f.program);
  const Form1Model& m = f.program->form1;
  ASSERT_TRUE(removed);
  // Were b.vip skipped, b.wav would look unused. Instead nothing is offered and the alert names
  // the missing project.
  EXPECT_EQ(m.ListBorrar.count(), 0);
  EXPECT_FALSE(m.CommandBorrado.visible);
  EXPECT_TRUE(m.TextDecode.visible);
  EXPECT_TRUE(m.TextDecode.caption.contains(QStringLiteral("Análisis incompleto"))) << m.TextDecode.caption.toStdString();
  EXPECT_TRUE(m.TextDecode.caption.contains(QStringLiteral("C:\\P\\b.vip")));
}

// Cancel at every yield of the road: either the cancel came before the
// analysis began (it is cleared there) and the full result stands, or nothing
// is offered for deletion and the alert says so.
TEST(OpenRoad, CancelAtEveryYieldPublishesNoCandidates) {
  RoadFixture f;
  buildLibrary(f);
  // With 25 ms per check, every poll yields, so yields are frequent and each run has the same
  // count.
  f.clock.stepMs = 25;  // every check finds the interval passed
  f.program->form1.CheckSubPath.checked = true;
  f.choose("C:\\Musica\\Proy\\Tema.vip");
  AbrirFichero_Click(*f.program);
  // The first full run counts the yields; each later run cancels at one of them.
  const int yields = f.pump.count;
  ASSERT_GT(yields, 5);
  ASSERT_EQ(f.program->form1.ListBorrar.items(), kList4);

  f.dialogs.requests.clear();
  int cancelledRuns = 0;
  for (int at = 1; at <= yields; ++at) {
    f.pump.count = 0;
    // A new program for each run, while the library on disk is shared.
    f.program = f.fresh();
    Program& p = *f.program;
    p.form1.CheckSubPath.checked = true;
    f.pump.onPump = [&](int n) {
      if (n == at) {
        // The user presses the cancel button, then tries to open again.
        if (p.form1.cmdCancelar.visible) {
          cmdCancelar_Click(p);
          EXPECT_TRUE(p.form1.Decoding) << at;
          // The second open is refused while the first runs, so the dialog is asked only once per
          // run (checked below).
          f.choose("C:\\Musica\\Proy\\Tema.vip");
          AbrirFichero_Click(p);  // refused: the first is still running
        }
      }
    };
    f.choose("C:\\Musica\\Proy\\Tema.vip");
    AbrirFichero_Click(p);
    // Drops the choice queued for the refused open, which nobody consumed.
    f.dialogs.files.clear();
    f.pump.onPump = nullptr;
    const Form1Model& m = p.form1;
    EXPECT_FALSE(m.Decoding) << at;
    EXPECT_FALSE(p.operations.busy) << at;
    EXPECT_EQ(f.dialogs.requests.size(), 1);
    f.dialogs.requests.clear();
    const auto* pb = p.windows.peek<ParaBorrarModel>();
    if (m.TextDecode.caption.contains(QStringLiteral("Análisis cancelado"))) {
      ++cancelledRuns;
      EXPECT_TRUE(m.TextDecode.visible) << at;
      EXPECT_EQ(m.ListBorrar.count(), 0) << at;
      EXPECT_EQ(m.ListAsociados.count(), 0) << at;
      EXPECT_FALSE(m.CommandBorrado.visible) << at;
      if (pb) { EXPECT_EQ(pb->ListBorrar.count() + pb->ListStatus.count(), 0) << at; }
    } else {
      EXPECT_EQ(m.ListBorrar.items(), kList4) << at;
      ASSERT_NE(pb, nullptr);
      EXPECT_EQ(pb->ListStatus.items(), kList4) << at;
    }
  }
  // All but at most three yields must fall after the analysis began, where a cancel leaves nothing
  // offered.
  EXPECT_GE(cancelledRuns, yields - 3);
}

TEST(LostFiles, HeadersSeparatorsCountAndButton) {
  struct Case {
    QStringList list2;
    QStringList lost;
    int count;
    bool button;
  };
  const QString h1 = "1 --> C:\\P\\a.vip", h2 = "2 --> C:\\P\\b.vip";
  // Dashes go before every header after the first. A repeated lost path is shown once but counted
  // each time, and a file whose name starts with a dot counts as lost. In these cases the button
  // shows unless the lost list is a single header.
  const Case cases[] = {
      {{h1, "C:\\P\\hay.wav", h2, "C:\\P\\falta.wav"}, {h1, kDashes, h2, "C:\\P\\falta.wav"}, 1, true},
      {{h1, "C:\\P\\hay.wav", h2}, {h1, kDashes, h2}, 0, true},
      {{h1, "C:\\P\\hay.wav"}, {h1}, 0, false},
      {{h1, "C:\\P\\falta.wav"}, {h1, "C:\\P\\falta.wav"}, 1, true},
      {{h1, "C:\\P\\falta.wav", h2, "C:\\P\\falta.wav", "C:\\P\\.oculto.wav"},
       {h1, "C:\\P\\falta.wav", kDashes, h2, "C:\\P\\.oculto.wav"}, 3, true},
  };
  for (const Case& c : cases) {
    RoadFixture f;
    f.audio("C:\\P\\hay.wav");
    f.audio("C:\\P\\.oculto.wav");
    f.program->form1.ListUtilizados.setItems(c.list2);
    ListarPerdidos(*f.program);
    const auto& p = f.program->windows.get<PerdidosModel>();
    EXPECT_EQ(p.ListPerdidos.items(), c.lost) << c.list2.join(u'|').toStdString();
    EXPECT_EQ(p.TextEncontrados.caption,
              QStringLiteral("Encontrados: %1 archivos perdidos o desubicados").arg(c.count));
    EXPECT_EQ(f.program->form1.cmdPerdidos.visible, c.button);
  }
  EXPECT_EQ(kDashes.size(), 100);
}

TEST(UsedFiles, CaptionsDuplicatesBackupsAndCancel) {
  RoadFixture f;
  // p names x.wav three times and q once, giving 4 entries, 3 duplicates and 1 distinct path. q's
  // header then has nothing under it.
  f.project("C:\\A\\p.vip", {"C:\\A\\x.wav", "C:\\A\\x.wav", "C:\\A\\x.wav"});
  f.project("C:\\A\\q.vip", {"C:\\A\\x.wav"});
  f.project("C:\\A\\q_BAK.vip", {"C:\\A\\y.wav"});
  Form1Model& m = f.program->form1;
  m.DirVip = "C:\\A\\";
  const QStringList projects = {"1 --> C:\\A\\p.vip", "2 --> C:\\A\\q.vip", "3 --> C:\\A\\q_BAK.vip"};
  const auto decode = [&] {
    AnalysisResult r;
    r.projects = projects;
    DescodificarProyectos(*f.program, r);
    LlenarListUtilizados(*f.program, r);
    return r;
  };
  AnalysisResult out = decode();
  EXPECT_EQ(m.ListUtilizados.items(), (QStringList{"1 --> C:\\A\\p.vip", "C:\\A\\x.wav", "2 --> C:\\A\\q.vip"}));
  EXPECT_EQ(m.LabelAdd[0].caption, QStringLiteral("4 Archivos en: 2 proyectos, 3 duplicados; Total: 1"));
  EXPECT_EQ(m.LabelAdd[1].caption, QStringLiteral("C:\\A\\"));
  EXPECT_TRUE(out.complete());
  // The _BAK project is not read while CheckBAK is off.
  EXPECT_EQ(out.projectsRead.size(), 2);

  m.CheckBAK.checked = true;
  decode();
  // With CheckBAK set, the backup's y.wav comes last.
  EXPECT_EQ(m.ListUtilizados.items().last(), QStringLiteral("C:\\A\\y.wav"));

  // Cancel during the decode: duplicates stay, the caption counts none.
  f.clock.stepMs = 50;
  f.pump.onPump = [&](int) {
    // The caption names q.vip once the decode reaches the second project; the cancel is set then.
    if (m.TextDecode.caption.contains(QStringLiteral("q.vip"))) m.cancelar = true;  // once the first project is in
  };
  m.CheckBAK.checked = false;
  out = decode();
  EXPECT_TRUE(out.cancelled);
  EXPECT_FALSE(out.complete());
  // After a cancel, list 2 keeps its repeated x.wav while the caption reports 0 duplicates.
  EXPECT_TRUE(m.LabelAdd[0].caption.contains(QStringLiteral(" 0 duplicados")));
  EXPECT_GE(m.ListUtilizados.items().count(QStringLiteral("C:\\A\\x.wav")), 2);

  // An empty project list.
  f.pump.onPump = nullptr;
  m.cancelar = false;
  AnalysisResult empty;
  DescodificarProyectos(*f.program, empty);
  LlenarListUtilizados(*f.program, empty);
  EXPECT_EQ(m.ListUtilizados.count(), 0);
  EXPECT_EQ(m.LabelAdd[0].caption, QStringLiteral("0 Archivos en: 0 proyectos, 0 duplicados; Total: 0"));
}

// Safety: over generated libraries, no path that a decoded project uses ever
// appears in list 4 or in the to-delete window, whatever its case.
TEST(Safety, NoUsedPathIsEverOfferedForDeletion) {
  // A fixed seed makes the 25 generated libraries the same on every run.
  QRandomGenerator rng(7);
  const QStringList folders = {"C:\\L\\", "C:\\L\\A\\", "C:\\L\\A\\B\\", "C:\\L\\C\\", "C:\\L\\FreezeData\\"};
  const QStringList names = {"a.wav", "b.wav", "c.mp3", "d.ogg", "e.aif", "t.flac", "z.wma"};
  for (int round = 0; round < 25; ++round) {
    RoadFixture f;
    QStringList present;
    for (const QString& folder : folders)
      for (const QString& name : names)
        if (rng.bounded(2) == 0) {
          // One byte out of '0', '1' and '2' makes copies with equal content across folders
          // common.
          f.audio(folder + name, QByteArray(1, char('0' + rng.bounded(3))));
          present.append(folder + name);
        }
    // One to three projects, each naming one to five paths.
    const int projects = rng.bounded(1, 4);
    QString first;
    for (int p = 0; p < projects; ++p) {
      QList<QByteArray> audio;
      const int n = rng.bounded(1, 6);
      for (int i = 0; i < n; ++i) {
        // Usually a file that exists; one time in five any folder and name, so missing files occur
        // too.
        QString u = present.isEmpty() || rng.bounded(5) == 0 ? folders[rng.bounded(folders.size())] + names[rng.bounded(names.size())]
                                                             : present[rng.bounded(present.size())];
        // One path in three is upper-cased, to test case-insensitive matching.
        if (rng.bounded(3) == 0) u = u.toUpper();
        audio.append(u.toLatin1());
      }
      // size() - 1 keeps projects out of the last folder, FreezeData.
      const QString vip = folders[rng.bounded(folders.size() - 1)] + QStringLiteral("p%1.vip").arg(p);
      f.project(vip, audio);
      if (first.isEmpty()) first = vip;
    }
    f.program->form1.CheckSubPath.checked = true;
    f.choose(first);
    AbrirFichero_Click(*f.program);
    const Form1Model& m = f.program->form1;
    QSet<QString> used;
    for (const QString& line : m.ListUtilizados.items())
      if (!line.contains(u'>')) used.insert(platform::foldCase(line));
    for (const QString& d : m.ListBorrar.items()) EXPECT_FALSE(used.contains(platform::foldCase(d))) << d.toStdString();
    if (const auto* pb = f.program->windows.peek<ParaBorrarModel>()) {
      for (const QString& d : pb->ListStatus.items()) EXPECT_FALSE(used.contains(platform::foldCase(d)));
    }
  }
}

}  // namespace
}  // namespace bw::analysis

namespace bw::analysis {
namespace {

// While the projects are decoded the bar counts projects: the reader of one
// project never takes its maximum over, and it only moves forward.
TEST(OpenRoad, TheProgressBarCountsProjectsWhileTheyAreDecoded) {
  RoadFixture f;
  buildLibrary(f);
  f.clock.stepMs = 25;  // every check yields
  Program& p = *f.program;
  p.form1.CheckSubPath.checked = true;
  f.choose("C:\\Musica\\Proy\\Tema.vip");
  int seen = 0;
  qint64 last = -1;
  f.pump.onPump = [&](int) {
    const ProgressBar& bar = p.form1.XP_ProgressBar1;
    // Only checks made while a project header is shown in the decode caption are counted.
    if (!p.form1.TextDecode.caption.startsWith(QStringLiteral("Descodificando: ")) ||
        !p.form1.TextDecode.caption.contains(QStringLiteral("-->")))
      return;
    ++seen;
    // During the decode the bar's maximum is the number of projects in list 3, not a byte position
    // from the reader.
    EXPECT_EQ(bar.max, p.form1.ListProyectos.count());
    EXPECT_LE(bar.value, bar.max);
    EXPECT_GE(bar.value, last);
    last = bar.value;
  };
  AbrirFichero_Click(p);
  EXPECT_GE(seen, 2);  // a check after each project
}

}  // namespace
}  // namespace bw::analysis

namespace bw::analysis {
namespace {

// The listing reads each project whole and the decode takes that read only
// while the file is unchanged: a project rewritten in between is read again.
TEST(OpenRoad, AProjectRewrittenAfterTheListingIsReadAgain) {
  RoadFixture f;
  f.project("C:\\P\\a.vip", {"C:\\P\\a.wav"});
  f.project("C:\\P\\b.vip", {"C:\\P\\b.wav"});
  f.audio("C:\\P\\a.wav");
  f.audio("C:\\P\\b.wav");
  f.audio("C:\\P\\c.wav");
  f.choose("C:\\P\\a.vip");
  f.clock.stepMs = 50;
  bool rewritten = false;
  f.pump.onPump = [&](int) {
    // Waits until list 1 has entries, so the listing read is done and the decode of b.vip has not
    // yet started.
    if (rewritten || f.program->form1.ListVip.count() == 0) return;
    // The new b.vip also names c.wav. If the listing's read were reused, c.wav would be offered
    // for deletion.
    f.project("C:\\P\\b.vip", {"C:\\P\\c.wav", "C:\\P\\b.wav"});
    struct timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};  // a clearly different modification time
    ::utimensat(AT_FDCWD, QFile::encodeName(f.sandbox.host("C:\\P\\b.vip")).constData(), later, 0);
    rewritten = true;
  };
  AbrirFichero_Click(*f.program);
  const Form1Model& m = f.program->form1;
  ASSERT_TRUE(rewritten);
  // c.wav appears under b.vip, so the project was read again and nothing is left unused.
  EXPECT_EQ(m.ListUtilizados.items(), (QStringList{"1 --> C:\\P\\a.vip", "C:\\P\\a.wav", "2 --> C:\\P\\b.vip",
                                                   "C:\\P\\c.wav", "C:\\P\\b.wav"}));
  EXPECT_EQ(m.ListBorrar.count(), 0);
}

}  // namespace
}  // namespace bw::analysis

namespace bw::analysis {
namespace {

// A project cut short (its end marker gone: a truncated copy, a failed save):
// its bytes up to the cut of a project naming these paths, the cut falling
// inside the last one.
void cutShort(RoadFixture& f, const QString& windowsPath, const QList<QByteArray>& audio) {
  test::VipBuilder vip;
  // Each audio path is preceded by two filler bytes, and the bytes end 5 bytes into the last path.
  vip.ownPath = windowsPath.toLatin1();
  for (const QByteArray& a : audio) vip.bytes("\x01\x02").path(a);
  const QByteArray whole = vip.build();
  // For "C:\P\c.wav" the cut keeps only "C:\P\", so the last path is broken inside its name.
  f.sandbox.writeFile(windowsPath, whole.left(whole.indexOf(audio.last()) + 5));
}

// Whether it is listed, lies unlisted in the scanned folders or is the project
// opened, a project cut short offers nothing and the alert box names it; a
// MIDI project (no end marker, no audio) beside the opened one changes
// nothing.
TEST(OpenRoad, AProjectCutShortOffersNothingAndIsNamed) {
  const QString danado = QStringLiteral(
      " >>> AVISO <<<   Análisis incompleto: el proyecto %1 está dañado (cortado antes de su final); no se ofrece "
      "ningún archivo para borrar.");
  struct Case {
    const char* name;
    const char* project;  // the one cut short ("" for none)
    bool subfolders;      // "Incluir subcarpetas"
    bool cutAfterListing;
    const char* chosen;
  };
  // "" means no cut project. Then only the MIDI project stands beside the opened one, and b.wav
  // and c.wav are expected as ordinary unused files.
  const Case cases[] = {
      {"beside the opened one", "C:\\P\\b.vip", false, false, "C:\\P\\a.vip"},
      {"in a subfolder, one-folder listing", "C:\\P\\Sub\\b.vip", false, false, "C:\\P\\a.vip"},
      {"in a subfolder, tree listing", "C:\\P\\Sub\\b.vip", true, false, "C:\\P\\a.vip"},
      {"listed, cut after the listing", "C:\\P\\b.vip", false, true, "C:\\P\\a.vip"},
      {"the opened one", "C:\\P\\b.vip", false, false, "C:\\P\\b.vip"},
      {"none: a MIDI project beside", "", false, false, "C:\\P\\a.vip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadFixture f;
    f.project("C:\\P\\a.vip", {"C:\\P\\a.wav"});
    // A MIDI project beside the opened one in every case, to show that it never triggers the
    // damaged alert.
    f.project("C:\\P\\m.vip", {}, false);
    const QString cut = QString::fromLatin1(c.project);
    if (!cut.isEmpty() && !c.cutAfterListing) cutShort(f, cut, {"C:\\P\\b.wav", "C:\\P\\c.wav"});
    // Written whole at first, so it is listed, and cut at the first yield after list 1 fills.
    if (c.cutAfterListing) f.project(cut, {"C:\\P\\b.wav", "C:\\P\\c.wav"});
    for (const char* a : {"C:\\P\\a.wav", "C:\\P\\b.wav", "C:\\P\\c.wav"}) f.audio(QString::fromLatin1(a));
    f.program->form1.CheckSubPath.checked = c.subfolders;
    f.choose(QString::fromLatin1(c.chosen));
    bool wasCut = false;
    if (c.cutAfterListing) {
      f.clock.stepMs = 50;
      f.pump.onPump = [&](int) {
        if (wasCut || f.program->form1.ListVip.count() == 0) return;
        cutShort(f, cut, {"C:\\P\\b.wav", "C:\\P\\c.wav"});
        wasCut = true;
      };
    }
    AbrirFichero_Click(*f.program);
    const Form1Model& m = f.program->form1;
    if (c.cutAfterListing) {
      ASSERT_TRUE(wasCut);
      // The cut project was still listed with number 2, so the damage is found at decode time.
      EXPECT_TRUE(m.ListProyectos.items().contains(QStringLiteral("2 --> C:\\P\\b.vip")));
    }
    const ParaBorrarModel* pb = f.program->windows.peek<ParaBorrarModel>();
    if (cut.isEmpty()) {
      EXPECT_EQ(m.ListBorrar.items(), (QStringList{"C:\\P\\b.wav", "C:\\P\\c.wav"}));
      EXPECT_FALSE(m.TextDecode.caption.contains(QStringLiteral("dañado"))) << m.TextDecode.caption.toStdString();
      continue;
    }
    EXPECT_EQ(m.ListBorrar.count(), 0);
    EXPECT_EQ(m.ListAsociados.count(), 0);
    EXPECT_FALSE(m.CommandBorrado.visible);
    EXPECT_TRUE(!pb || pb->ListBorrar.count() == 0);
    EXPECT_TRUE(m.TextDecode.visible);
    // The alert names the cut project by its Windows path.
    EXPECT_EQ(m.TextDecode.caption, danado.arg(cut));
  }
}

}  // namespace
}  // namespace bw::analysis

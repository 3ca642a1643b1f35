// The project list's click, double click and decode, and the text listings:
// their exact bytes, the export's folder, names, cancel and write errors.
#include "analysis/listings.h"
#include "analysis/projectlist.h"
#include "analysis/usedfiles.h"
#include "model/previewhooks.h"
#include "model/satellites.h"
#include "roadfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace bw::analysis {
namespace {

using test::RoadFixture;

// The 66-dash separator line that every listing writes after its two header lines.
const QByteArray kDash(66, '-');

// Appends CRLF after every line, the last one included, as the listings do.
QByteArray crlf(std::initializer_list<QByteArray> lines) {
  QByteArray out;
  for (const QByteArray& l : lines) out += l + "\r\n";
  return out;
}

TEST(Listing, LinesFollowTheItemsRules) {
  const QDateTime at(QDate(2026, 3, 4), QTime(9, 5, 7));
  struct Case {
    const char* name;
    QStringList items;
    QString a, b;
    QByteArray expected;
  };
  // The date line puts the day before the month and pads each field to two digits; a line holding
  // one space follows it.
  const QByteArray head = crlf({"Fecha: 04/03/2026    Hora: 09:05:07", " "});
  // Each expected file is the header, then lines a and b, a dash line and a one-space line, then
  // the items.
  const Case cases[] = {
      {"empty list", {}, "A", "B", head + crlf({"A", "B", kDash, " "})},
      {"no project lines", {"C:\\a.wav", "C:\\b.wav"}, "", "B", head + crlf({"", "B", kDash, " ", "C:\\a.wav", "C:\\b.wav"})},
      {"list 2",
       {"1 --> C:\\P\\A.vip", "C:\\a.wav", "2 --> C:\\P\\B.vip", "3 --> C:\\P\\C.vip", "C:\\c.wav", "4 --> C:\\P\\D.vip"},
       "T", "",
       head + crlf({"T", "", kDash, " ", "1 --> C:\\P\\A.vip", " ", "C:\\a.wav", kDash, "2 --> C:\\P\\B.vip", kDash, " ",
                    "3 --> C:\\P\\C.vip", " ", "C:\\c.wav", kDash, "4 --> C:\\P\\D.vip", " "})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadFixture f;
    f.wallClock.now = at;
    ListBox list;
    list.setItems(c.items);
    QString error;
    // The error text is streamed into the failure message, so a refused write shows why.
    ASSERT_TRUE(SalvarListados(*f.program, QStringLiteral("C:\\x.log"), list, c.a, c.b, &error)) << error.toStdString();
    EXPECT_EQ(f.sandbox.readFile(QStringLiteral("C:\\x.log")), c.expected);
  }
}

TEST(Listing, AccentsInWindows1252AndAWriteErrorIsReported) {
  RoadFixture f;
  ListBox list;
  list.setItems({QStringLiteral("C:\\Canción\\voz.wav")});
  ASSERT_TRUE(SalvarListados(*f.program, QStringLiteral("C:\\x.log"), list));
  // Written in Windows-1252, so the accented letter becomes the single byte 0xF3.
  EXPECT_TRUE(f.sandbox.readFile(QStringLiteral("C:\\x.log")).endsWith("C:\\Canci\xF3n\\voz.wav\r\n"));
  list.setItems({QStringLiteral("C:\\Nota ♫.wav")});
  QString error;
  // A character with no Windows-1252 byte makes the write fail and fill error.
  EXPECT_FALSE(SalvarListados(*f.program, QStringLiteral("C:\\x.log"), list, {}, {}, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(f.sandbox.readFile(QStringLiteral("C:\\x.log")).endsWith("C:\\Canci\xF3n\\voz.wav\r\n"));  // old one kept
}

// carpetaListados takes the folder part of DirVip and appends Listados\, whether DirVip is a
// folder with or without its final backslash, or a project file in any letter case.
TEST(Listing, TheFolderIsTheProjectFolderFollowedByListados) {
  RoadFixture f;
  f.project("D:\\Proj\\A.vip", {"D:\\Proj\\a.wav"});
  const struct {
    const char* dirVip;
    const char* folder;
  } cases[] = {
      {"D:\\Proj\\", "D:\\Proj\\Listados\\"},
      {"D:\\Proj", "D:\\Proj\\Listados\\"},
      {"D:\\Proj\\A.vip", "D:\\Proj\\Listados\\"},
      {"D:\\Otra\\B.VIP", "D:\\Otra\\Listados\\"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(carpetaListados(QString::fromUtf8(c.dirVip)), QString::fromUtf8(c.folder)) << c.dirVip;
}

// Five project lines: two projects named A.vip in different folders, a project with no audio,
// B.vip, and gone.vip, which is never created.
struct ListFixture : RoadFixture {
  ListFixture() {
    project("D:\\Proj\\A.vip", {"D:\\Proj\\a1.wav", "D:\\Proj\\a2.wav"});
    project("D:\\Proj\\Sub\\A.vip", {"D:\\Proj\\Sub\\s.wav"});
    project("D:\\Proj\\midi.vip", {});
    project("D:\\Proj\\B.vip", {"D:\\Proj\\b.wav"});
    Form1Model& m = program->form1;
    m.DirVip = QStringLiteral("D:\\Proj\\");
    m.ListProyectos.setItems({ItemProyecto(1, "D:\\Proj\\A.vip"), ItemProyecto(2, "D:\\Proj\\Sub\\A.vip"),
                              ItemProyecto(3, "D:\\Proj\\midi.vip"), ItemProyecto(4, "D:\\Proj\\B.vip"),
                              ItemProyecto(5, "D:\\Proj\\gone.vip")});
    m.ListUtilizados.setItems({ItemProyecto(1, "D:\\Proj\\A.vip"), "D:\\Proj\\a1.wav"});
    m.LabelAdd[0].caption = QStringLiteral("3 archivos");
    m.LabelAdd[1].caption = QStringLiteral("D:\\Proj\\");
    m.ListBorrar.setItems({"D:\\Proj\\viejo.wav"});
    m.LabelErase[1].caption = QStringLiteral("D:\\Proj\\");
  }
  // Reads a listing from the project folder's Listados; the cancel test treats an empty result as
  // a listing that was not written.
  QByteArray listing(const char* name) { return sandbox.readFile(QStringLiteral("D:\\Proj\\Listados\\") + QString::fromUtf8(name)); }
};

TEST(ProjectList, DecodeFillsListOneAndTheHeaders) {
  ListFixture f;
  Form1Model& m = f.program->form1;
  m.ListBorrar.setItems({"D:\\Proj\\x.wav"});
  // Index 1 is the second line, Sub\A.vip; its single file gives the count of 1 in the header.
  ListProyectos_Decode(*f.program, 1);
  EXPECT_EQ(m.ListVip.items(), test::paths({"D:\\Proj\\Sub\\s.wav"}));
  EXPECT_EQ(m.LabelCount[0].caption, QStringLiteral("1 Archivos utilizados en: D:\\Proj\\Sub\\A.vip"));
  EXPECT_EQ(m.LabelCount[1].caption, QStringLiteral("D:\\Proj\\"));
  // The count is 5 because it includes gone.vip and the MIDI project.
  EXPECT_EQ(m.LabelCheck[0].caption, QStringLiteral("Encontrados 5 proyectos en:"));
  EXPECT_EQ(m.B_listProyectos, QStringLiteral("D:\\Proj\\Sub\\A.vip"));
  EXPECT_TRUE(m.CommandBorrado.visible);
  EXPECT_FALSE(m.cmdCancelar.visible);

  ListProyectos_Decode(*f.program, 2);  // a MIDI project
  EXPECT_TRUE(m.ListVip.items().isEmpty());
  EXPECT_EQ(m.LabelCount[0].caption, QStringLiteral("No hay archivos, es un Vip MIDI."));
  EXPECT_FALSE(m.LabelCount[1].visible);
  // Index 9 is past the five lines, so B_listProyectos still names the MIDI project from the
  // decode before.
  ListProyectos_Decode(*f.program, 9);  // no such line: nothing happens
  EXPECT_EQ(m.B_listProyectos, QStringLiteral("D:\\Proj\\midi.vip"));
}

TEST(ProjectList, ClicksDoNothingDuringADecodeAndTheZoomOpensOnce) {
  ListFixture f;
  Form1Model& m = f.program->form1;
  int stops = 0, zooms = 0;
  bool zoomShows = false;
  QStringList zoomed;
  PreviewHooks& hooks = f.program->windows.get<PreviewHooks>();
  hooks.stop = [&] { ++stops; };
  hooks.zoomShowsProjects = [&] { return zoomShows; };
  hooks.showZoomProjects = [&](const QString& caption, const QString&, const QString&, const QStringList& lines) {
    ++zooms;
    zoomShows = true;
    zoomed = lines;
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Proyectos Vip's en carpeta: ")));
  };
  // Row 3 is B.vip, which the double click below decodes.
  m.ListProyectos.listIndex = 3;
  m.Decoding = true;
  ListProyectos_Click(*f.program);
  ListProyectos_DblClick(*f.program);
  EXPECT_FALSE(m.ListPath.visible);
  EXPECT_EQ(stops, 0);
  EXPECT_TRUE(m.ListVip.items().isEmpty());

  m.Decoding = false;
  m.ZoomListas.checked = true;
  ListProyectos_Click(*f.program);
  // Each click stops playback, so stops reaches 2. The zoom opens only once, because
  // zoomShowsProjects reports true after the first show.
  ListProyectos_Click(*f.program);
  EXPECT_EQ(stops, 2);
  EXPECT_EQ(zooms, 1);
  EXPECT_EQ(zoomed, m.ListProyectos.items());

  // The double click clears an old cancel: it is a new decode.
  m.cancelar = true;
  ListProyectos_DblClick(*f.program);
  EXPECT_EQ(m.ListVip.items(), test::paths({"D:\\Proj\\b.wav"}));
  EXPECT_FALSE(m.Decoding);
  EXPECT_FALSE(f.program->operations.busy);
}

TEST(Export, WritesEveryListingAndShowsListOneAsBefore) {
  ListFixture f;
  Form1Model& m = f.program->form1;
  f.wallClock.now = QDateTime(QDate(2026, 12, 1), QTime(23, 59, 1));
  // Index 3 puts B.vip in list 1, which must be shown again after the export.
  ListProyectos_Decode(*f.program, 3);  // list 1 shows B.vip
  m.cancelar = true;                    // an old cancel does not stop the export
  SalvaListados_Click(*f.program);
  const QByteArray head = crlf({"Fecha: 01/12/2026    Hora: 23:59:01", " "});
  EXPECT_EQ(f.listing("Archivos de A.vip.log"),
            head + crlf({"2 Archivos utilizados en: D:\\Proj\\A.vip", "D:\\Proj\\", kDash, " ", "D:\\Proj\\a1.wav",
                         "D:\\Proj\\a2.wav"}));
  // Two projects named alike keep a listing each.
  EXPECT_EQ(f.listing("Archivos de A.vip (2).log"),
            head + crlf({"1 Archivos utilizados en: D:\\Proj\\Sub\\A.vip", "D:\\Proj\\", kDash, " ", "D:\\Proj\\Sub\\s.wav"}));
  // The MIDI project's listing has its MIDI notice as the header line and no files.
  EXPECT_EQ(f.listing("Archivos de midi.vip.log"), head + crlf({"No hay archivos, es un Vip MIDI.", "D:\\Proj\\", kDash, " "}));
  // A project that could not be read is named as such.
  EXPECT_TRUE(f.listing("Archivos de gone.vip.log").startsWith(head + crlf({"No se ha podido leer el proyecto: D:\\Proj\\gone.vip"})));
  EXPECT_EQ(f.listing("Archivos Totales.log"),
            head + crlf({"3 archivos", "D:\\Proj\\", kDash, " ", "1 --> D:\\Proj\\A.vip", " ", "D:\\Proj\\a1.wav"}));
  EXPECT_EQ(f.listing("Archivos a Borrar.log"), head + crlf({"", "D:\\Proj\\", kDash, " ", "D:\\Proj\\viejo.wav"}));
  EXPECT_EQ(m.ListVip.items(), test::paths({"D:\\Proj\\b.wav"}));
  EXPECT_EQ(m.B_listProyectos, QStringLiteral("D:\\Proj\\B.vip"));
  EXPECT_TRUE(m.ListProyectos.visible);
  EXPECT_EQ(m.TextDecode.caption, QStringLiteral("Listados guardados en: D:\\Proj\\Listados\\"));
  // No temporary files stay in the folder.
  EXPECT_EQ(QDir(f.sandbox.host("D:\\Proj\\Listados")).entryList(QDir::Files | QDir::Hidden).size(), 7);

  // A drop leaves a project file in DirVip: the listings still go to its folder.
  m.DirVip = QStringLiteral("D:\\Proj\\B.vip");
  SalvaListados_Click(*f.program);
  // The folder comes from the project file's parent, not from DirVip with Listados appended.
  EXPECT_FALSE(QFileInfo::exists(f.sandbox.host("D:\\Proj\\B.vipListados")));
  EXPECT_TRUE(f.dialogs.messages.isEmpty());
}

TEST(Export, ACancelStopsItAndSaysSo) {
  ListFixture f;
  Form1Model& m = f.program->form1;
  // The cancel button is pressed once the first project has been decoded.
  f.clock.stepMs = 50;  // every poll yields
  int pumps = 0;
  f.pump.onPump = [&](int) {
    // Cancels at the first yield after A.vip is decoded; only its listing is written before the
    // stop.
    if (m.B_listProyectos == QStringLiteral("D:\\Proj\\A.vip") && ++pumps == 1) m.cancelar = true;
  };
  SalvaListados_Click(*f.program);
  EXPECT_FALSE(f.listing("Archivos de A.vip.log").isEmpty());
  EXPECT_TRUE(f.listing("Archivos de A.vip (2).log").isEmpty());
  EXPECT_TRUE(f.listing("Archivos Totales.log").isEmpty());
  EXPECT_TRUE(f.listing("Archivos a Borrar.log").isEmpty());
  EXPECT_EQ(m.TextDecode.caption,
            QStringLiteral(" >>> AVISO <<<   Exportación de listados cancelada: no se han escrito más listados."));
  EXPECT_TRUE(m.ListProyectos.visible);
}

TEST(Export, AFailedListingIsReportedNotShownAsDone) {
  ListFixture f;
  Form1Model& m = f.program->form1;
  // The character has no Windows-1252 byte, so only Archivos a Borrar.log fails to write.
  m.ListBorrar.setItems({QStringLiteral("D:\\Proj\\Nota ♫.wav")});
  SalvaListados_Click(*f.program);
  ASSERT_EQ(f.dialogs.messages.size(), 1);
  EXPECT_TRUE(f.dialogs.messages[0].text.startsWith(QStringLiteral("No se han podido guardar estos listados:\r\nArchivos a Borrar.log: ")));
  EXPECT_NE(m.TextDecode.caption, QStringLiteral("Listados guardados en: D:\\Proj\\Listados\\"));

  // A listing folder that cannot be made.
  f.dialogs.messages.clear();
  // A file takes the name Listados, so the folder cannot be created there.
  f.sandbox.writeFile("D:\\Bloqueo\\Listados", "un archivo, no una carpeta");
  m.DirVip = QStringLiteral("D:\\Bloqueo\\");
  SalvaListados_Click(*f.program);
  ASSERT_EQ(f.dialogs.messages.size(), 1);
  EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("No se puede crear la carpeta de listados: D:\\Bloqueo\\Listados\\"));
}

}  // namespace
}  // namespace bw::analysis

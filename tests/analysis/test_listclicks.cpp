// Clicks and presses on the main window's file lists: the zoomed list, the
// preview of present and missing files (the drive search in a sandbox), the
// warnings, the decode and busy gates, windows unloaded during the search's
// yield, and the right press that loads a list into the playlist.
#include "analysis/drivesearch.h"
#include "analysis/listclicks.h"
#include "model/player.h"
#include "support/fakeprogram.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

namespace bw::analysis {
namespace {

using test::paths;

// Test program for list clicks and presses, built on fake ports, with a sandbox that has drives C,
// D and E.
struct Clicks : test::FakePorts {
  Clicks() : sandbox(QStringLiteral("CDE")) {
    player::window(program);  // the start-up load
    UnidadesDisponibles(program);
    for (DriveBox& b : driveBoxes(program)) b.checked = b.Tag == QStringLiteral("E:\\");
  }
  // Declared before program, so the sandbox is built before the Program that is built from
  // ports().
  test::DriveSandbox sandbox;
  Program program{ports()};

  // Calls mediaEngine(program) first, then returns the recording engine held by the fake ports,
  // where tests read URL and play state.
  test::RecordingMediaEngine& engine() {
    mediaEngine(program);
    return *this->test::FakePorts::engine;
  }
  // The playlist is the zoom window's ListFilesZoom, not one of the main window's lists.
  ListBox& playlist() { return program.windows.get<ZoomModel>().ListFilesZoom; }
  ListasZoomModel& zoomed() { return program.windows.get<ListasZoomModel>(); }
  // Selects a line and clicks it, as the list's view does.
  void click(int list, int row) {
    Form1Model& m = program.form1;
    // Lists are numbered 1, 2 and 4. Any other number selects a row in ListBorrar but calls no
    // handler.
    ListBox& l = list == 1 ? m.ListVip : list == 2 ? m.ListUtilizados : m.ListBorrar;
    l.listIndex = row;
    if (list == 1) ListVip_Click(program);
    if (list == 2) ListUtilizados_Click(program);
    if (list == 4) ListBorrar_Click(program);
  }
  // Button 1 is a left press and button 2 a right press; the final argument is always 0.
  void press(int list, int button) {
    if (list == 1) ListVip_MouseDown(program, button, 0);
    if (list == 2) ListUtilizados_MouseDown(program, button, 0);
    if (list == 4) ListBorrar_MouseDown(program, button, 0);
  }
  // Gives all three lists the same lines, so one fill serves every list number.
  void fill(const QStringList& lines) {
    for (ListBox* l : {&program.form1.ListVip, &program.form1.ListUtilizados, &program.form1.ListBorrar}) l->setItems(lines);
  }
};

const QString kPresent = QStringLiteral("D:\\Audio\\voz.wav");
// Never written to the sandbox, so clicking it starts the drive search.
const QString kMissing = QStringLiteral("D:\\Viejo\\bajo.wav");
// The same file name on drive E, the only checked drive; the search finds the missing file here.
const QString kFoundAt = QStringLiteral("E:\\Copias\\bajo.wav");

TEST(ListClicks, ZoomedListOpensFirstThenThePreview) {
  struct Case {
    int list;
    const char* caption;
    const char* up;  // nullptr: LabelUp hidden
    const char* down;
  };
  const Case cases[] = {
      {1, "Archivos utilizados en Vip: cuenta 1b", "cuenta 1a", "cuenta 1b"},
      {2, "Archivos totales utilizados", "cuenta 2a", "cuenta 2b"},
      {4, "Archivos totales que no se utilizan", nullptr, "cuenta 4b"},
  };
  for (const Case& c : cases) {
    for (const bool decoding : {false, true}) {
      SCOPED_TRACE(testing::Message() << "list " << c.list << " decoding " << decoding);
      Clicks f;
      f.sandbox.writeFile(kPresent, "RIFF");
      Form1Model& m = f.program.form1;
      // Resets both LabelCount entries to defaults before giving them test captions.
      m.LabelCount = {{{}, {}}};
      m.LabelCount[0].caption = QStringLiteral("cuenta 1a");
      m.LabelCount[1].caption = QStringLiteral("cuenta 1b");
      m.LabelAdd[0].caption = QStringLiteral("cuenta 2a");
      m.LabelAdd[1].caption = QStringLiteral("cuenta 2b");
      m.LabelErase[1].caption = QStringLiteral("cuenta 4b");
      m.ZoomListas.checked = true;
      m.Decoding = decoding;
      f.fill({kPresent, QStringLiteral("D:\\Audio\\otro.wav")});
      // With ZoomListas checked, the first click only opens the zoomed list: Tag is the list
      // number, and the caption and labels come from that list's headers.
      f.click(c.list, 0);
      const ListasZoomModel& z = f.zoomed();
      EXPECT_TRUE(z.window.visible);
      EXPECT_EQ(z.Tag, QString::number(c.list));
      EXPECT_EQ(z.caption, QString::fromUtf8(c.caption));
      EXPECT_EQ(z.ListZoom.items(), QStringList({kPresent, QStringLiteral("D:\\Audio\\otro.wav")}));
      EXPECT_EQ(z.LabelUp.visible, c.up != nullptr);
      if (c.up) { EXPECT_EQ(z.LabelUp.caption, QString::fromUtf8(c.up)); }
      EXPECT_EQ(z.LabelDwn.caption, QString::fromUtf8(c.down));
      // No preview yet: the first click opened the zoom and played nothing.
      EXPECT_TRUE(f.engine().URL().isEmpty());
      // Showing this list already: the second click previews, except during a decode.
      f.click(c.list, 0);
      EXPECT_EQ(f.engine().URL(), decoding ? QString() : kPresent);
    }
  }
}

TEST(ListClicks, PresentFilePlaysAndOnlyListOneReplacesThePlaylist) {
  for (const int list : {1, 2, 4}) {
    SCOPED_TRACE(list);
    Clicks f;
    f.sandbox.writeFile(kPresent, "RIFF");
    // A playlist that is already filled shows whether a click replaces it.
    f.playlist().setItems({QStringLiteral("D:\\Lista\\antes.mp3")});
    f.fill({QStringLiteral("D:\\Audio\\primera.mp3"), kPresent});
    f.program.form1.TextDecode.visible = true;
    // Row 1 is kPresent; row 0 names a file that does not exist.
    f.click(list, 1);
    EXPECT_EQ(f.engine().URL(), kPresent);
    EXPECT_EQ(f.engine().playState(), platform::PlayState::Playing);
    // For a present file, Buscado and the player's sFile hold the full listed path.
    EXPECT_EQ(f.program.form1.Buscado, kPresent);
    EXPECT_EQ(player::window(f.program).sFile, kPresent);
    EXPECT_TRUE(f.program.form1.ImagePlayPauSt[0].visible);
    EXPECT_TRUE(f.program.form1.AudioInfo.visible);  // the WAV information
    EXPECT_FALSE(f.program.form1.TextDecode.visible);
    // Only list 1 swaps the playlist for the clicked file; lists 2 and 4 keep the earlier
    // playlist.
    EXPECT_EQ(f.playlist().items(), list == 1 ? QStringList{kPresent} : paths({"D:\\Lista\\antes.mp3"}));
  }
}

TEST(ListClicks, MissingFileIsSearchedAndTheListedRowKeepsItsPath) {
  for (const bool emptyPlaylist : {true, false}) {
    SCOPED_TRACE(emptyPlaylist);
    Clicks f;
    f.sandbox.writeFile(kFoundAt, "RIFF");
    if (!emptyPlaylist) f.playlist().setItems({QStringLiteral("D:\\Lista\\otra.wav")});
    f.playlist().listIndex = 0;  // a selected playlist row is not the searched list
    f.fill({kMissing});
    // List 4's only row is kMissing, which exists only as kFoundAt on drive E.
    f.click(4, 0);
    EXPECT_EQ(f.program.form1.Buscado, kFoundAt);
    EXPECT_EQ(f.engine().URL(), kFoundAt);
    // After a search the player's sFile keeps only the file name, unlike the full path of a
    // present file.
    EXPECT_EQ(player::window(f.program).sFile, QStringLiteral("bajo.wav"));
    // An empty playlist receives the listed path kMissing, not the found one; a filled playlist is
    // left alone.
    EXPECT_EQ(f.playlist().items(), emptyPlaylist ? QStringList{kMissing} : paths({"D:\\Lista\\otra.wav"}));
    EXPECT_FALSE(f.program.operations.busy);
  }
  {  // Found nowhere: playback stays stopped and the search says so.
    Clicks f;
    f.fill({kMissing});
    f.click(2, 0);
    EXPECT_TRUE(f.engine().URL().isEmpty());
    EXPECT_TRUE(f.program.form1.TextDecode.visible);
    EXPECT_TRUE(f.program.form1.TextDecode.caption.contains(QStringLiteral("En ninguna unidad")));
  }
}

TEST(ListClicks, WindowsUnloadedDuringTheSearchAreFetchedAgain) {
  Clicks f;
  f.sandbox.writeFile(kFoundAt, "RIFF");
  f.program.form1.CheckPlayer.checked = true;
  f.fill({kMissing});
  // Runs at every yield of the search and unloads the four audio windows each time.
  f.pump.onPump = [&f](int) {
    // A cancel's reset unloads the audio windows while the search yields.
    f.program.windows.unload<PlayerModel>();
    f.program.windows.unload<SAModel>();
    f.program.windows.unload<InfoFileModel>();
    f.program.windows.unload<ZoomModel>();
  };
  f.click(1, 0);
  // Cleared so later window lookups in the checks do not unload anything.
  f.pump.onPump = nullptr;
  EXPECT_EQ(f.engine().URL(), kFoundAt);
  // The player is fetched again after the search, so it ends loaded and visible because
  // CheckPlayer is checked.
  ASSERT_TRUE(f.program.windows.isLoaded<PlayerModel>());
  EXPECT_TRUE(f.program.windows.peek<PlayerModel>()->window.visible);
}

TEST(ListClicks, ABusyProgramOrALineOutsideTheListPreviewsNothing) {
  Clicks f;
  f.sandbox.writeFile(kPresent, "RIFF");
  f.fill({kPresent});
  // A URL that is already set shows whether any click below replaced it.
  f.engine().setURL(QStringLiteral("D:\\Sonando.wav"));
  // Rows -1, 1 and 7 all fall outside the one-line lists.
  for (const int row : {-1, 1, 7}) {
    f.click(1, row);
    f.click(2, row);
    f.click(4, row);
  }
  EXPECT_EQ(f.engine().URL(), QStringLiteral("D:\\Sonando.wav"));
  // A second click while a search runs is refused.
  f.program.operations.busy = true;
  f.click(4, 0);
  EXPECT_EQ(f.engine().URL(), QStringLiteral("D:\\Sonando.wav"));
  f.program.operations.busy = false;
  // The decode gate is checked only on list 1 here.
  f.program.form1.Decoding = true;
  f.click(1, 0);
  EXPECT_EQ(f.engine().URL(), QStringLiteral("D:\\Sonando.wav"));
}

TEST(ListClicks, LinesThatDoNotPlay) {
  struct Case {
    int list;
    const char* line;
    bool warning;
    Rgb color;
    bool icon;
  };
  // Rows: list, line, whether a warning shows, its back colour, and whether the project icon
  // shows. The colour is compared only when a warning is expected.
  const Case cases[] = {
      {1, "D:\\Audio\\a.ogg", true, rgb(238, 128, 128), false},
      {4, "D:\\Audio\\a.flac", true, rgb(238, 128, 128), false},
      {2, "D:\\Audio\\a.ogg", true, rgb(192, 255, 255), false},
      // (The full-path popup shows a project's icon with its line.)
      {1, "1 --> D:\\Proy\\Tema.vip", true, rgb(238, 128, 128), true},
      {2, "1 --> D:\\Proy\\Tema.vip", false, 0, true},
      {2, "D:\\Audio\\sin extension", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.list << " " << c.line);
    Clicks f;
    // Set beforehand so that an empty URL afterwards shows the click stopped playback.
    f.engine().setURL(QStringLiteral("D:\\Sonando.wav"));
    // "Player automático" with a playlist: the player hides, nothing else plays.
    f.program.form1.CheckPlayer.checked = true;
    player::window(f.program).window.visible = true;
    f.playlist().setItems({QStringLiteral("D:\\Lista\\primera.wav")});
    f.fill({QString::fromUtf8(c.line)});
    f.click(c.list, 0);
    // Whatever the line, nothing plays and the automatic player window is hidden.
    EXPECT_TRUE(f.engine().URL().isEmpty());
    EXPECT_FALSE(player::window(f.program).window.visible);
    EXPECT_EQ(f.program.form1.TextDecode.visible, c.warning);
    if (c.warning) {
      EXPECT_EQ(f.program.form1.TextDecode.caption, QStringLiteral(" >>> AVISO <<<   Este archivo no es reproducible"));
      EXPECT_EQ(f.program.form1.TextDecode.backColor, c.color);
    }
    EXPECT_EQ(f.program.form1.ImageIcon.visible, c.icon);
  }
}

TEST(ListPresses, RightPressLoadsTheListIntoThePlaylist) {
  // Six lines: a project line, four audio files and a dash separator.
  const QStringList lines = paths({"1 --> D:\\Proy\\Tema.vip", "D:\\A\\uno.wav", "D:\\A\\dos.ogg", "D:\\A\\tres.FLAC",
                                   "D:\\A\\cuatro.m4a", "----------"});
  // The right press keeps the project line, the wav, the upper-case FLAC and the m4a. It drops the
  // ogg and the separator.
  const QStringList expected = paths({"1 --> D:\\Proy\\Tema.vip", "D:\\A\\uno.wav", "D:\\A\\tres.FLAC", "D:\\A\\cuatro.m4a"});
  for (const int list : {1, 2, 4}) {
    SCOPED_TRACE(list);
    Clicks f;
    Form1Model& m = f.program.form1;
    m.LabelCount[0].caption = QStringLiteral("c0");
    m.LabelCount[1].caption = QStringLiteral("c1");
    m.LabelAdd[0].caption = QStringLiteral("a0");
    m.LabelAdd[1].caption = QStringLiteral("a1");
    m.LabelErase[1].caption = QStringLiteral("e1");
    f.engine().setURL(QStringLiteral("D:\\Sonando.wav"));
    // Places the player so list 4's zoom position can be traced: 3000 - 825 left and 2000 + 1440
    // top, in twips.
    player::window(f.program).window.moveTo(3000, 2000);
    f.fill(lines);
    // The chained assignment selects row 2 in all three lists, so the check below can see that the
    // press never moves it.
    m.ListVip.listIndex = m.ListUtilizados.listIndex = m.ListBorrar.listIndex = 2;
    m.TextDecode.visible = true;
    f.press(list, 2);
    const ZoomModel& z = f.program.windows.get<ZoomModel>();
    EXPECT_EQ(z.ListFilesZoom.items(), expected);
    EXPECT_TRUE(z.window.visible);
    EXPECT_FALSE(m.TextDecode.visible);
    // Playback goes on only for list 1; the selection never moves.
    EXPECT_EQ(f.engine().URL().isEmpty(), list != 1);
    EXPECT_EQ((list == 1 ? m.ListVip : list == 2 ? m.ListUtilizados : m.ListBorrar).listIndex, 2);
    // The zoom's count label comes from LabelCount[0] for list 1 and LabelAdd[0] for list 2. List
    // 4 has none, and its label is hidden.
    const QString nvip = list == 1 ? QStringLiteral("c0") : list == 2 ? QStringLiteral("a0") : QString();
    const QString files = list == 1 ? QStringLiteral("c1") : list == 2 ? QStringLiteral("a1") : QStringLiteral("e1");
    EXPECT_EQ(z.LabelNvip.caption, nvip);
    EXPECT_EQ(z.Files.caption, files);
    EXPECT_EQ(z.LabelNvip.visible, list != 4);
    if (list == 4) { EXPECT_EQ(QPoint(z.window.leftTwips, z.window.topTwips), QPoint(3000 - 825, 2000 + 1440)); }
  }
}

TEST(ListPresses, GatesAndOtherButtons) {
  Clicks f;
  Form1Model& m = f.program.form1;
  f.playlist().setItems({QStringLiteral("D:\\Lista\\x.wav")});
  f.fill({QStringLiteral("D:\\A\\uno.wav")});
  // A left press only hides the alert box.
  m.TextDecode.visible = true;
  // Button 1 is a left press, which touches no playlist.
  f.press(2, 1);
  EXPECT_FALSE(m.TextDecode.visible);
  EXPECT_EQ(f.playlist().items(), paths({"D:\\Lista\\x.wav"}));
  // List 1 during a decode: nothing; lists 2 and 4 still load.
  m.Decoding = true;
  m.TextDecode.visible = true;
  // During a decode a right press on list 1 does nothing, so even the alert box stays.
  f.press(1, 2);
  EXPECT_TRUE(m.TextDecode.visible);
  EXPECT_EQ(f.playlist().items(), paths({"D:\\Lista\\x.wav"}));
  // List 4 still loads during a decode, replacing the playlist with its one line.
  f.press(4, 2);
  EXPECT_EQ(f.playlist().items(), paths({"D:\\A\\uno.wav"}));
  // An empty list: the alert box hides, the playlist stays.
  m.Decoding = false;
  m.ListUtilizados.clear();
  m.TextDecode.visible = true;
  // An empty list still hides the alert box but leaves the playlist unchanged.
  f.press(2, 2);
  EXPECT_FALSE(m.TextDecode.visible);
  EXPECT_EQ(f.playlist().items(), paths({"D:\\A\\uno.wav"}));
}

}  // namespace
}  // namespace bw::analysis

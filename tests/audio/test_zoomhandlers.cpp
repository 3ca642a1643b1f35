// The playlist's and the zoomed list's handlers on the program's state, with
// a recording media engine and files in a drive sandbox.
#include "audio/listaszoom.h"
#include "audio/playerinfo.h"
#include "audio/playlistdrop.h"
#include "audio/zoom.h"
#include "model/player.h"
#include "model/reset.h"
#include "support/fakeprogram.h"
#include "support/sandbox.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace bw {
namespace {

using platform::PlayState;
using test::paths;

// Paths on the sandbox's C and D drives. The fixture writes kWav, kMp3, kWma and kFound but not
// kGone, so a click on kGone takes the missing-file path, and kFound is where the stub drive
// search says the file turned up.
const QString kWav = QStringLiteral("C:\\Takes\\Voz.wav");
const QString kMp3 = QStringLiteral("C:\\Takes\\Tema.mp3");
const QString kWma = QStringLiteral("C:\\Takes\\Otro.wma");
const QString kGone = QStringLiteral("C:\\Takes\\Perdido.wav");
const QString kFound = QStringLiteral("D:\\Copias\\Perdido.wav");
// The exact caption, leading spaces included, that the alert box must show for a line the playlist
// cannot play.
const QString kAviso = QStringLiteral(" >>> AVISO <<<   Este archivo no es reproducible");

// An ID3v1 tag at the end of 300 bytes.
QByteArray mp3WithTag() {
  // 3 + 30 + 30 + 30 + 4 + 30 + 1 gives the 128-byte tag, with fields padded with spaces rather
  // than NULs. The 'x' filler brings the file to 300 bytes, so the tag starts at byte 172; the
  // info-box test expects the title field read back as Titulo.
  QByteArray tag = QByteArray("TAG") + QByteArray("Titulo").leftJustified(30, ' ') +
                   QByteArray("Artista").leftJustified(30, ' ') + QByteArray("Album").leftJustified(30, ' ') +
                   "2024" + QByteArray("Comentario").leftJustified(30, ' ') + QByteArray(1, '\0');
  return QByteArray(300 - tag.size(), 'x') + tag;
}

// Each test builds its own Playlist, so every case starts from a fresh program, engine and
// sandbox. The sandbox member is constructed before the constructor body runs, which is why its
// files exist before the windows are installed and the player loads the playlist.
struct Playlist : test::FakeProgram {
  Playlist() {
    sb.writeFile(kWav, "RIFF");
    sb.writeFile(kMp3, mp3WithTag());
    sb.writeFile(kWma, "x");
    sb.writeFile(kFound, "RIFF");
    installListWindows(program);
    audio::installPlayerInfo(program);
    player::window(program);  // start-up: the player loads the playlist
    zoom().window.visible = true;
  }
  // mediaEngine(program) is called before the fake ports' engine pointer is dereferenced, and the
  // recording engine is returned by reference so tests read and change its state and call log.
  test::RecordingMediaEngine& engine() {
    mediaEngine(program);
    return *this->test::FakePorts::engine;
  }
  ZoomModel& zoom() { return program.windows.get<ZoomModel>(); }
  ListasZoomModel& listas() { return program.windows.get<ListasZoomModel>(); }
  PlayerModel& pl() { return player::window(program); }
  // A listIndex of -1 leaves no line selected.
  void select(QStringList lines, int index) {
    zoom().ListFilesZoom.setItems(std::move(lines));
    zoom().ListFilesZoom.listIndex = index;
  }
  // Sets the selection first because the click handler reads listIndex, and passes this fixture's
  // services, so callbacks a test assigns beforehand are the ones the handler calls.
  void click(int index) {
    zoom().ListFilesZoom.listIndex = index;
    zoom::ListFilesZoom_Click(program, services);
  }

  // Drives C and D, matching the paths above.
  test::DriveSandbox sb{QStringLiteral("CD")};
  // Holds the callbacks the handlers call out to; tests replace SituarPlayer,
  // BuscarEnTodasUnidades and ListProyectos_Decode with lambdas that record or stub.
  ListWindowServices services;
  QStringList searched;  // what the drive search was asked for
  QList<bool> situar;    // SituarPlayer calls
};

// With auto play off the click loads the line but leaves it stopped, shows Play and clears the
// display. With auto play on the file plays, Pause shows and the display reads the file's name and
// the 00:10 length the recording engine reports.
TEST(PlaylistClick, PresentFilesLoadStoppedOrPlayWithAutoPlay) {
  struct Case {
    const char* name;
    bool autoPlay;
    PlayState state;
    bool pauseShown;
    const char* display;
  };
  const Case cases[] = {
      {"auto play off", false, PlayState::Stopped, false, ""},
      {"auto play on", true, PlayState::Playing, true, "  >>>> Voz -- 00:10 <<<< "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Playlist f;
    f.select({kWav, kMp3}, 0);
    f.zoom().CheckAutoPlay.checked = c.autoPlay;
    // TextDecode is shown beforehand so the test can see the click hide it.
    f.program.form1.TextDecode.visible = true;
    // Hidden first so the stopped case proves the click itself shows the stopped picture.
    f.program.form1.ImagePlayPauSt[0].visible = false;
    // The click must raise the playlist exactly once.
    const quint64 raised = f.zoom().window.raised;
    f.click(0);
    EXPECT_EQ(f.engine().URL(), kWav);
    EXPECT_EQ(f.engine().playState(), c.state);
    EXPECT_EQ(f.program.form1.Buscado, kWav);
    EXPECT_EQ(f.zoom().Pause.visible, c.pauseShown);
    EXPECT_EQ(f.zoom().Play.visible, !c.pauseShown);
    EXPECT_EQ(f.pl().LabelDisplay.caption, QString::fromUtf8(c.display));
    EXPECT_FALSE(f.program.form1.TextDecode.visible);  // the alert box goes
    EXPECT_EQ(f.zoom().window.raised, raised + 1);
    if (!c.autoPlay) { EXPECT_TRUE(f.program.form1.ImagePlayPauSt[0].visible); }
  }
}

// FLAC, OGG and separator lines bring up the alert in its red colour; a project header line shows
// the icon instead. In every case the click stops what was playing without loading anything and
// calls SituarPlayer once, with false.
TEST(PlaylistClick, LinesThatDoNotPlay) {
  struct Case {
    QString line;
    bool warning;
    bool icon;
  };
  const Case cases[] = {
      {QStringLiteral("C:\\Takes\\loop.flac"), true, false},
      {QStringLiteral("C:\\Takes\\loop.ogg"), true, false},
      {QStringLiteral("-------------------------------------------------------"), true, false},
      {QStringLiteral("1 --> C:\\Proyectos\\Tema.vip"), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    Playlist f;
    // Something must be playing so the test can see the click stop it.
    f.engine().setURL(kWav);
    player::Control_Click(f.program, kPlay);
    f.program.form1.CheckPlayer.checked = true;
    // Records each SituarPlayer argument instead of running the real service.
    f.services.SituarPlayer = [&f](Program&, bool v) { f.situar << v; };
    f.select({c.line}, 0);
    f.click(0);
    EXPECT_EQ(f.engine().playState(), PlayState::Stopped);  // playback stops
    EXPECT_EQ(f.engine().URL(), kWav);                        // nothing new is loaded
    EXPECT_EQ(f.program.form1.TextDecode.visible, c.warning);
    if (c.warning) {
      EXPECT_EQ(f.program.form1.TextDecode.caption, kAviso);
      EXPECT_EQ(f.program.form1.TextDecode.backColor, rgb(238, 128, 128));
    }
    EXPECT_EQ(f.zoom().ImageIcono.visible, c.icon);
    EXPECT_EQ(f.situar, QList<bool>{false});
  }
}

// The tagged MP3 keeps the info box up and fills it from its ID3v1 title; clicking the WMA then
// hides it.
TEST(PlaylistClick, InformationBoxFollowsTheFileType) {
  Playlist f;
  f.select({kMp3, kWma}, 0);
  f.zoom().InfoAudio.visible = true;
  f.click(0);
  EXPECT_TRUE(f.zoom().InfoAudio.visible);
  EXPECT_TRUE(f.zoom().InfoAudio.caption.contains(QStringLiteral("Título: Titulo")));
  f.click(1);
  EXPECT_FALSE(f.zoom().InfoAudio.visible);
}

// A missing file is handed to the drive search as the whole list line, prefix included. When
// found, the stub writes kFound into Buscado and that path is loaded; when not, the listed path is
// loaded anyway. The first URL assignment is the empty one of the stop, and with auto play on the
// path is assigned a second time.
TEST(PlaylistClick, MissingFileGoesToTheDriveSearch) {
  struct Case {
    const char* name;
    bool found;
    bool autoPlay;
    QString loaded;
    QStringList urls;  // the URL assignments after the stop
  };
  const Case cases[] = {
      {"found", true, false, kFound, {QStringLiteral("URL="), QStringLiteral("URL=") + kFound}},
      {"not found: the listed path", false, false, kGone, {QStringLiteral("URL="), QStringLiteral("URL=") + kGone}},
      {"not found, auto play: set twice", false, true, kGone,
       {QStringLiteral("URL="), QStringLiteral("URL=") + kGone, QStringLiteral("URL=") + kGone}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Playlist f;
    f.services.BuscarEnTodasUnidades = [&f, &c](Program& p, const QString& file) {
      f.searched << file;
      if (c.found) p.form1.Buscado = kFound;
      return c.found;
    };
    f.zoom().CheckAutoPlay.checked = c.autoPlay;
    f.select({QStringLiteral("Toma ") + kGone}, 0);
    // Cleared so that only the click's own engine calls are counted.
    f.engine().calls.clear();
    f.click(0);
    EXPECT_EQ(f.searched, QStringList{QStringLiteral("Toma ") + kGone});  // the whole line
    EXPECT_EQ(f.engine().URL(), c.loaded);
    QStringList urls;
    // Keeps only the URL= entries of the call log.
    for (const QString& call : f.engine().calls)
      if (call.startsWith(u"URL=")) urls << call;
    EXPECT_EQ(urls, c.urls);
    EXPECT_EQ(f.engine().playState(), c.autoPlay ? PlayState::Playing : PlayState::Stopped);
  }
}

// The search callback unloads the audio windows, standing for a reset during the search;
// afterwards the playlist must stay unloaded and kGone must never reach the engine.
TEST(PlaylistClick, PlaylistClosedDuringTheSearchEndsTheClick) {
  Playlist f;
  f.services.BuscarEnTodasUnidades = [](Program& p, const QString&) {
    unloadAudioWindows(p, true);  // a reset while the search yields
    return false;
  };
  f.select({kGone}, 0);
  f.click(0);
  EXPECT_FALSE(f.program.windows.isLoaded<ZoomModel>());
  // Nothing was loaded after the playlist went.
  EXPECT_FALSE(f.engineJournal->contains(QStringLiteral("URL=") + kGone));
}

// While another operation is running, the click skips the drive search and loads the listed path
// as it stands.
TEST(PlaylistClick, NoDriveSearchWhileAnotherOperationRuns) {
  Playlist f;
  bool searched = false;
  f.services.BuscarEnTodasUnidades = [&](Program&, const QString&) { return searched = true; };
  auto other = f.program.startOperation(QStringLiteral("Abrir proyecto"));
  f.select({kGone}, 0);
  f.click(0);
  EXPECT_FALSE(searched);
  EXPECT_EQ(f.engine().URL(), kGone);  // the listed path, which plays nothing
}

// With no line selected the handler makes no engine call and raises no alert.
TEST(PlaylistClick, NoSelectedLineDoesNothing) {
  Playlist f;
  f.select({kWav}, -1);
  f.engine().calls.clear();
  // Called directly rather than through click(), which would overwrite the -1 index.
  zoom::ListFilesZoom_Click(f.program, f.services);
  EXPECT_TRUE(f.engine().calls.isEmpty());
  EXPECT_FALSE(f.program.form1.TextDecode.visible);
}

// Only button 2 stops and empties the engine and swaps Pause back to Play; buttons 1 and 4 leave
// playback as it was.
TEST(PlaylistControls, RightClickStopsAndOffersPlay) {
  for (int button : {1, 2, 4}) {
    Playlist f;
    f.engine().setURL(kWav);
    // Play_Click starts the loaded file, so Pause must be showing before the mouse press.
    zoom::Play_Click(f.program);
    ASSERT_TRUE(f.zoom().Pause.visible);
    zoom::ListFilesZoom_MouseDown(f.program, button);
    EXPECT_EQ(f.engine().URL().isEmpty(), button == 2);
    EXPECT_EQ(f.zoom().Play.visible, button == 2);
    EXPECT_EQ(f.zoom().Pause.visible, button != 2);
  }
}

// Checking the box loads the selected line (index 1, the WAV), starts it and pauses it at once,
// leaving Play shown; unchecking it empties the engine's URL.
TEST(PlaylistControls, AutoPlayBoxLoadsStartsAndPausesTheSelectedLine) {
  Playlist f;
  f.select({kMp3, kWav}, 1);
  f.zoom().CheckAutoPlay.checked = true;
  zoom::CheckAutoPlay_Click(f.program);
  EXPECT_EQ(f.engine().URL(), kWav);
  EXPECT_EQ(f.engine().playState(), PlayState::Paused);
  EXPECT_TRUE(f.zoom().Play.visible);
  EXPECT_FALSE(f.zoom().Pause.visible);
  f.zoom().CheckAutoPlay.checked = false;
  zoom::CheckAutoPlay_Click(f.program);
  EXPECT_TRUE(f.engine().URL().isEmpty());
}

// The design-time tooltip is a quoted string. Turning the box off empties it, and turning it back
// on sets fixed help text rather than restoring the design one.
TEST(PlaylistControls, TooltipToggle) {
  Playlist f;
  const QString design = f.zoom().ListFilesZoom.toolTip;
  EXPECT_TRUE(design.startsWith(u'"') && design.endsWith(u'"'));
  f.zoom().CheckToolTips.checked = false;
  zoom::CheckToolTips_Click(f.program);
  EXPECT_TRUE(f.zoom().ListFilesZoom.toolTip.isEmpty());
  f.zoom().CheckToolTips.checked = true;
  zoom::CheckToolTips_Click(f.program);
  EXPECT_EQ(f.zoom().ListFilesZoom.toolTip,
            QStringLiteral("Clic botón izq. en item reproduce audio si esta activo AutoPlay, o pulsar tecla "
                           "Play/Pausa. Clic botón dcho. en item Stop audio"));
}

// ContarFiles writes the caption for the two lines; clearing the list empties it but leaves that
// caption and its visibility as they were.
TEST(PlaylistControls, ClearingTheListLeavesTheCounts) {
  Playlist f;
  f.select({kWav, kMp3}, 0);
  audio::ContarFiles(f.zoom().ListFilesZoom, f.zoom().Files, f.zoom().LabelNvip);
  zoom::ClearList_Click(f.program);
  EXPECT_EQ(f.zoom().ListFilesZoom.count(), 0);
  EXPECT_EQ(f.zoom().Files.caption, QStringLiteral("2 archivos de audio"));
  EXPECT_TRUE(f.zoom().Files.visible);
}

// One change of the playlist's slider sets the engine volume and moves the player's slider with
// it; at 70 the player's label reads -20 dB.
TEST(PlaylistControls, VolumeSliderDrivesThePlayers) {
  Playlist f;
  zoom::SliderVol_Change(f.program, 70);
  EXPECT_EQ(f.engine().volume(), 70);
  EXPECT_EQ(f.pl().SliderVol.value, 70);
  EXPECT_EQ(f.pl().LabelVol.caption, QStringLiteral("-20 dB"));
  EXPECT_EQ(f.zoom().SliderVol.value, 70);
}

// A press at x seeks to x over the 200-pixel track times the 10-second length: 100 gives 5 s and
// 200 gives 10 s. At position 0, or with nothing loaded, the press keeps the position.
// SliderTime_Change seeks straight to its value.
TEST(PlaylistControls, TimeSliderSeeks) {
  struct Case {
    double position;  // before the press
    bool loaded;
    double x;
    double expected;
  };
  const Case cases[] = {
      {3, true, 100, 5},    // half the 200-pixel track of a 10-second file
      {3, true, 200, 10},
      {0, true, 100, 0},    // at the start a press seeks nothing
      {3, false, 100, 3},   // nothing loaded
  };
  for (const Case& c : cases) {
    Playlist f;
    if (c.loaded) f.engine().setURL(kWav);
    // Set even when nothing is loaded, so the unloaded case checks that this position is kept.
    f.engine().setCurrentPosition(c.position);
    zoom::SliderTime_MouseDown(f.program, c.x);
    EXPECT_DOUBLE_EQ(f.engine().currentPosition(), c.expected) << c.x;
  }
  Playlist f;
  f.engine().setURL(kWav);
  zoom::SliderTime_Change(f.program, 7);
  EXPECT_DOUBLE_EQ(f.engine().currentPosition(), 7);
}

// Info_Click shows the info box only when an MP3 or WAV is loaded, and for a WMA or an empty URL
// it stays hidden. A second Info_Click must not show it where the first could not, and
// InfoAudio_Click hides it whatever is loaded.
TEST(PlaylistControls, InformationPictureTogglesOnlyForWavAndMp3) {
  struct Case {
    QString url;
    bool shownAfterFirst;
  };
  for (const Case& c : {Case{kMp3, true}, Case{kWav, true}, Case{kWma, false}, Case{QString(), false}}) {
    Playlist f;
    if (!c.url.isEmpty()) f.engine().setURL(c.url);
    zoom::Info_Click(f.program);
    EXPECT_EQ(f.zoom().InfoAudio.visible, c.shownAfterFirst) << c.url.toStdString();
    zoom::Info_Click(f.program);
    EXPECT_FALSE(f.zoom().InfoAudio.visible && !c.shownAfterFirst);
    f.zoom().InfoAudio.visible = true;
    zoom::InfoAudio_Click(f.program);
    EXPECT_FALSE(f.zoom().InfoAudio.visible);
  }
}

// The help box hides on its own click, on a drop even of no files, and on a resize that is not a
// minimise.
TEST(PlaylistControls, HelpBoxHidesOnClickDropAndLayout) {
  const std::function<void(Program&)> actions[] = {
      [](Program& p) { zoom::TextInfo_Click(p); },
      [](Program& p) { zoom::ListFilesZoom_OLEDragDrop(p, {}); },
      [](Program& p) { zoom::Form_Resize(p, false); },
  };
  for (const auto& act : actions) {
    Playlist f;
    ASSERT_TRUE(f.zoom().TextInfo.visible);
    act(f.program);
    EXPECT_FALSE(f.zoom().TextInfo.visible);
  }
  Playlist f;
  const quint64 raised = f.pl().window.raised;
  zoom::Form_Resize(f.program, true);  // minimised: the help box stays, the player comes forward
  EXPECT_TRUE(f.zoom().TextInfo.visible);
  EXPECT_EQ(f.pl().window.raised, raised + 1);
  // Losing focus brings the player forward once more.
  zoom::Form_LostFocus(f.program);
  EXPECT_EQ(f.pl().window.raised, raised + 2);
}

// After the drop the list holds the two files that exist followed by a separator line; the earlier
// lines and the missing file are gone. The count covers the two audio files, and the project label
// is hidden.
TEST(PlaylistControls, DropAddsMappedFilesAndCounts) {
  Playlist f;
  f.select({QStringLiteral("1 --> C:\\P\\p.vip"), kWma}, -1);
  // sb.host maps a sandbox path to the host path the URL must point at.
  const QList<QUrl> urls{QUrl::fromLocalFile(f.sb.host(kWav)), QUrl::fromLocalFile(f.sb.host(kMp3)),
                         QUrl::fromLocalFile(f.sb.host(QStringLiteral("C:\\Takes\\nada.wav")))};
  zoom::ListFilesZoom_OLEDragDrop(f.program, urls);
  EXPECT_EQ(f.zoom().ListFilesZoom.items(),
            (QStringList{kWav, kMp3, QStringLiteral("-------------------------------------------------------")}));
  EXPECT_EQ(f.zoom().Files.caption, QStringLiteral("2 archivos de audio"));
  EXPECT_TRUE(f.zoom().Files.visible);
  EXPECT_FALSE(f.zoom().LabelNvip.visible);
}

// With Decoding set the switch leaves the player hidden. Otherwise the first click shows and
// restores the player, sets its display at left 100 with the loaded file's caption, and places the
// info-file window 3280 by 2100 twips from the player. The next click hides the player, the sa
// window and the info-file window together.
TEST(PlayerSwitch, TogglesThePlayerGroupExceptDuringADecode) {
  Playlist f;
  f.engine().setURL(kWav);
  sa::window(f.program).window.visible = true;
  infofile::window(f.program).window.visible = true;
  // Decoding is set only around the first click.
  f.program.form1.Decoding = true;
  zoom::PlayerMaster_Click(f.program);
  EXPECT_FALSE(f.pl().window.visible);
  f.program.form1.Decoding = false;

  // Minimised first so the click is seen to restore it.
  f.pl().window.minimized = true;
  zoom::PlayerMaster_Click(f.program);
  EXPECT_TRUE(f.pl().window.visible);
  EXPECT_FALSE(f.pl().window.minimized);
  EXPECT_EQ(f.pl().LabelDisplayLeft, 100);
  EXPECT_EQ(f.pl().LabelDisplay.caption, QStringLiteral("  >>>> Voz -- 00:10 <<<< "));
  EXPECT_EQ(infofile::window(f.program).window.leftTwips, f.pl().window.leftTwips + 3280);
  EXPECT_EQ(infofile::window(f.program).window.topTwips, f.pl().window.topTwips + 2100);

  zoom::PlayerMaster_Click(f.program);
  EXPECT_FALSE(f.pl().window.visible);
  EXPECT_FALSE(sa::window(f.program).window.visible);
  EXPECT_FALSE(infofile::window(f.program).window.visible);
}

// The zoomed list.

struct Zoomed : Playlist {
  // Fills the project list with three headers, which the double-click tests look projects up in.
  Zoomed() {
    program.form1.ListProyectos.setItems(paths({"1 --> C:\\P\\uno.vip", "2 --> C:\\P\\dos.vip",
                                                "3 --> C:\\P\\tres.vip"}));
  }
  // Sets the list's Tag, its lines and its selected index in one step.
  void show(const char* tag, QStringList lines, int index) {
    listas().Tag = QString::fromUtf8(tag);
    listas().ListZoom.setItems(std::move(lines));
    listas().ListZoom.listIndex = index;
  }
};

// A left click plays audio lines at once, whether auto play is set or not, matching the extension
// regardless of case. FLAC, a project header and a separator load nothing and raise no alert, and
// only the header shows the icon. Playing sets Pause, the second status picture and the second
// player control.
TEST(ZoomedList, LeftClickPlaysAudioLinesAtOnce) {
  struct Case {
    QString line;
    bool plays;
    bool icon;
  };
  const Case cases[] = {
      {kWav, true, false},
      {QStringLiteral("C:\\x\\a.M4A"), true, false},
      {QStringLiteral("C:\\x\\a.flac"), false, false},  // "lac": nothing, no message
      {QStringLiteral("1 --> C:\\P\\uno.vip"), false, true},
      {QStringLiteral("----------"), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    Zoomed f;
    f.show("2", {c.line}, 0);
    f.engine().calls.clear();
    listaszoom::ListZoom_Click(f.program);
    EXPECT_EQ(f.engine().URL(), c.plays ? c.line : QString());
    // Undefined is the state of an engine that was never given a file.
    EXPECT_EQ(f.engine().playState(), c.plays ? PlayState::Playing : PlayState::Undefined);
    EXPECT_EQ(f.listas().ImageIcono.visible, c.icon);
    EXPECT_FALSE(f.program.form1.TextDecode.visible);
    if (c.plays) {
      EXPECT_EQ(f.program.form1.Buscado, c.line);
      EXPECT_TRUE(f.zoom().Pause.visible);
      EXPECT_FALSE(f.zoom().Play.visible);
      EXPECT_TRUE(f.program.form1.ImagePlayPauSt[1].visible);
      EXPECT_FALSE(f.program.form1.ImagePlayPauSt[0].visible);
      EXPECT_TRUE(f.pl().Control_[1].visible);
      EXPECT_FALSE(f.pl().Control_[0].visible);
    }
  }
}

// Button 2 stops and empties the engine, hides the info-file window and sets every play indicator
// to stopped, even when nothing had been played.
TEST(ZoomedList, RightClickStopsAndResetsEveryIndicatorEvenWithNothingPlaying) {
  for (bool playing : {true, false}) {
    Zoomed f;
    f.show("1", {kWav}, 0);
    if (playing) listaszoom::ListZoom_Click(f.program);
    infofile::window(f.program).window.visible = true;
    listaszoom::ListZoom_MouseDown(f.program, 2);
    EXPECT_TRUE(f.engine().URL().isEmpty());
    EXPECT_FALSE(infofile::window(f.program).window.visible);
    EXPECT_TRUE(f.zoom().Play.visible);
    EXPECT_FALSE(f.zoom().Pause.visible);
    EXPECT_TRUE(f.program.form1.ImagePlayPauSt[0].visible);
    EXPECT_FALSE(f.program.form1.ImagePlayPauSt[1].visible);
    EXPECT_FALSE(f.program.form1.ImagePlayPauSt[2].visible);
    EXPECT_TRUE(f.pl().Control_[0].visible);
    EXPECT_FALSE(f.pl().Control_[1].visible);
  }
}

// projectToDecode maps a tag, an index and a line to an index in the project list, or to -1. With
// tag 3 the index counts as long as it lies inside the list: 1 gives 1, and 5 is past the three
// lines. With tag 2 a header is matched by its path, so tres.vip gives 2 whatever its index, and a
// header from another folder gives -1.
TEST(ZoomedList, DoubleClickDecodesTheProjectOfTheClickedLine) {
  const ListBox projects = [] {
    ListBox l;
    l.setItems(paths({"1 --> C:\\P\\uno.vip", "2 --> C:\\P\\dos.vip", "3 --> C:\\P\\tres.vip"}));
    return l;
  }();
  struct Case {
    const char* tag;
    int index;
    const char* line;
    int expected;
  };
  const Case cases[] = {
      {"3", 1, "2 --> C:\\P\\dos.vip", 1},          // the project list: the line itself
      {"3", -1, "", -1},                                // no line selected
      {"3", 5, "6 --> C:\\P\\seis.vip", -1},        // past the project list
      {"2", 4, "3 --> C:\\P\\tres.vip", 2},         // a project header of list 2: by its path
      {"2", 0, "1 --> C:\\Otra\\uno.vip", -1},      // a header of a project not listed
      {"2", 1, "C:\\P\\Audio\\voz.wav", -1},      // an audio line: nothing
      {"1", 0, "----------", -1},
      {"4", 2, "", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(listaszoom::projectToDecode(QString::fromUtf8(c.tag), c.index, QString::fromUtf8(c.line), projects),
              c.expected)
        << c.tag << " " << c.line;
}

// The double click runs the decode inside an operation with Decoding set and ignores a second
// double click made during it. Afterwards it clears both flags and stops playback.
TEST(ZoomedList, DoubleClickRunsTheDecodeAsAnOperationWithDecodingSet) {
  Zoomed f;
  f.show("3", f.program.form1.ListProyectos.items(), 2);
  f.engine().setURL(kWav);
  QList<int> decoded;
  bool decodingDuring = false, busyDuring = false;
  f.services.ListProyectos_Decode = [&](Program& p, int index) {
    decoded << index;
    decodingDuring = p.form1.Decoding;
    busyDuring = p.operations.busy;
    // A second double click meanwhile does nothing.
    listaszoom::ListZoom_DblClick(p, f.services);
  };
  listaszoom::ListZoom_DblClick(f.program, f.services);
  EXPECT_EQ(decoded, QList<int>{2});
  EXPECT_TRUE(decodingDuring);
  EXPECT_TRUE(busyDuring);
  EXPECT_FALSE(f.program.form1.Decoding);
  EXPECT_FALSE(f.program.operations.busy);
  EXPECT_TRUE(f.engine().URL().isEmpty());
}

// Each guard alone blocks the decode: Decoding already set, another operation running, or an audio
// line in a tag 2 list. Playback goes on and Decoding is left as it was.
TEST(ZoomedList, DoubleClickDoesNothingDuringADecodeOrAnotherOperationOrOnAnAudioLine) {
  struct Case {
    const char* name;
    bool decoding;
    bool busy;
    const char* tag;
  };
  const Case cases[] = {
      {"decoding", true, false, "3"},
      {"another operation", false, true, "3"},
      {"an audio line", false, false, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Zoomed f;
    f.show(c.tag, {kWav}, 0);
    f.engine().setURL(kWav);
    f.program.form1.Decoding = c.decoding;
    // An empty optional when the case wants no other operation.
    std::optional<platform::Operation> other =
        c.busy ? f.program.startOperation(QStringLiteral("otra")) : std::optional<platform::Operation>{};
    bool called = false;
    f.services.ListProyectos_Decode = [&](Program&, int) { called = true; };
    listaszoom::ListZoom_DblClick(f.program, f.services);
    EXPECT_FALSE(called);
    EXPECT_EQ(f.engine().URL(), kWav);  // playback goes on
    EXPECT_EQ(f.program.form1.Decoding, c.decoding);
  }
}

// Even when the decode unloads the zoomed list, the double click must still clear Decoding and end
// its operation.
TEST(ZoomedList, WindowGoneDuringTheDecode) {
  Zoomed f;
  f.show("3", f.program.form1.ListProyectos.items(), 0);
  f.services.ListProyectos_Decode = [](Program& p, int) { unloadAudioWindows(p, true); };
  listaszoom::ListZoom_DblClick(f.program, f.services);
  EXPECT_FALSE(f.program.windows.isLoaded<ListasZoomModel>());
  EXPECT_FALSE(f.program.form1.Decoding);
  EXPECT_FALSE(f.program.operations.busy);
}

// Both windows stay on top. The design tooltip mentions double-click decoding; after the box is
// turned off and on again, the shorter play and stop help is set instead.
TEST(ZoomedList, TooltipToggleAndTopmost) {
  Zoomed f;
  EXPECT_TRUE(f.listas().window.topmost);
  EXPECT_TRUE(f.zoom().window.topmost);
  EXPECT_EQ(f.listas().ListZoom.toolTip,
            QStringLiteral("Click botón izquierdo Play, botón derecho Stop, Doble clic descodificar Vip (si hay en la "
                           "lista)"));
  f.listas().CheckToolTips.checked = false;
  listaszoom::CheckToolTips_Click(f.program);
  EXPECT_TRUE(f.listas().ListZoom.toolTip.isEmpty());
  f.listas().CheckToolTips.checked = true;
  listaszoom::CheckToolTips_Click(f.program);
  EXPECT_EQ(f.listas().ListZoom.toolTip, QStringLiteral("Click botón izquierdo Play, botón derecho Stop"));
}

}  // namespace
}  // namespace bw

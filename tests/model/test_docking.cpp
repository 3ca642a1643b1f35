// The main window's keys, drag and double click, and the player toggles: the
// docking offsets of every satellite, play state and volume.
#include "model/docking.h"
#include "model/player.h"
#include "model/unidadesbuscarmodel.h"
#include "support/fakeprogram.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using platform::PlayState;

struct Docking : test::FakeProgram {
  // The player window is loaded in the constructor, so every test starts with the player's
  // start-up state in place.
  Docking() { player::window(program); }  // the start-up load: volume 40
  test::RecordingMediaEngine& engine() {
    // mediaEngine(program) runs first so the program has its engine before the recording fake is
    // returned. The qualified name is needed because the member function engine hides the
    // inherited field of the same name.
    mediaEngine(program);
    return *this->test::FakePorts::engine;
  }
  PlayerModel& pl() { return player::window(program); }
  InfoFileModel& info() { return infofile::window(program); }
  SAModel& sam() { return sa::window(program); }
  ZoomModel& zoom() { return program.windows.get<ZoomModel>(); }
  // A window's place in twips as a point, so expected places can be written as QPoint sums of the
  // main window's place and an offset.
  QPoint at(const WindowState& w) const { return {w.leftTwips, w.topTwips}; }
};

// Twips; the main window may stand partly off the screen.
const QPoint kMainPlaces[] = {{0, 0}, {1500, 750}, {-2250, -600}};

// Form_DblClick sends the main window to (0, 0). Placement depends on whether the player is shown.
// When it is, the player docks at main + (1700, 1800) and the information window docks at player +
// (3260, 2025) only if it is itself shown. Otherwise the information window goes to main + (2600,
// 7600) and the player is left where it was.
TEST(Docking, DoubleClickGoesToTheCornerAndTheSatellitesFollow) {
  for (const bool playerShown : {false, true}) {
    for (const bool infoShown : {false, true}) {
      SCOPED_TRACE(testing::Message() << "player " << playerShown << " info " << infoShown);
      Docking f;
      f.program.form1.leftTwips = 3000;
      f.program.form1.topTwips = 1200;
      f.pl().window.visible = playerShown;
      f.pl().window.moveTo(99, 99);
      f.info().window.visible = infoShown;
      f.sam().window.visible = true;
      f.sam().window.moveTo(4500, 300);
      // The raise counter tells whether the information window was brought to the front: once when
      // both it and the player are shown, never otherwise.
      const quint64 raised = f.info().window.raised;
      Form_DblClick(f.program);
      EXPECT_EQ(f.at(f.sam().window), QPoint(4500, 300));  // the media window stays
      EXPECT_EQ(f.program.form1.leftTwips, 0);
      EXPECT_EQ(f.program.form1.topTwips, 0);
      if (playerShown) {
        EXPECT_EQ(f.at(f.pl().window), QPoint(1700, 1800));
        EXPECT_EQ(f.at(f.info().window), infoShown ? QPoint(1700 + 3260, 1800 + 2025) : QPoint(2600, 7600));
        EXPECT_EQ(f.info().window.raised, raised + (infoShown ? 1 : 0));
      } else {
        EXPECT_EQ(f.at(f.pl().window), QPoint(99, 99));
        EXPECT_EQ(f.at(f.info().window), QPoint(2600, 7600));
      }
    }
  }
}

// The player and the information window come along; the media window stays
// where it stands.
TEST(Docking, DragBringsThePlayerGroupAlongWhereverTheMainWindowStands) {
  for (const QPoint main : kMainPlaces) {
    SCOPED_TRACE(testing::Message() << main.x() << "," << main.y());
    Docking f;
    f.pl().window.visible = true;
    f.pl().window.minimized = true;
    f.info().window.visible = true;
    f.sam().window.visible = true;
    f.sam().window.moveTo(4500, 300);
    const quint64 raised = f.pl().window.raised;
    // The press alone restores a minimised player. The move is handled separately by Form_Moved
    // once the main window has its new place.
    Form_MouseDown(f.program, 1, 0);
    EXPECT_FALSE(f.pl().window.minimized);
    // The move arrives after the press: the window has written its new place.
    f.program.form1.leftTwips = main.x();
    f.program.form1.topTwips = main.y();
    Form_Moved(f.program);
    // The offsets hold for every main place, including negative ones, so docked windows may also
    // stand off the screen.
    EXPECT_EQ(f.at(f.pl().window), main + QPoint(1700, 1800));
    EXPECT_EQ(f.at(f.info().window), main + QPoint(1700 + 3260, 1800 + 2025));
    EXPECT_EQ(f.at(f.sam().window), QPoint(4500, 300));
    EXPECT_GT(f.pl().window.raised, raised);  // over the media window it may now lie under
  }
}

// Form_Moved must not load the player, which is why the checks use isLoaded and peek rather than
// get, since get would create the window. The information window is loaded by its placement, stays
// hidden, and sits at main + (2600, 7600), the same offset used when no player is shown.
TEST(Docking, DragWithoutAPlayerNeitherCreatesNorMovesIt) {
  test::FakeProgram f;  // no player loaded (a reset unloaded it)
  f.program.form1.leftTwips = 450;
  f.program.form1.topTwips = 300;
  Form_Moved(f.program);
  EXPECT_FALSE(f.program.windows.isLoaded<PlayerModel>());
  ASSERT_TRUE(f.program.windows.isLoaded<InfoFileModel>());  // placed, hence loaded, hidden
  const WindowState& i = f.program.windows.peek<InfoFileModel>()->window;
  EXPECT_FALSE(i.visible);
  EXPECT_EQ(QPoint(i.leftTwips, i.topTwips), QPoint(450 + 2600, 300 + 7600));
}

// Showing places all three satellites relative to the player: the information window at (3260,
// 2025) and the media window at (10, -5100). Only the player is made visible. Hiding hides all
// three, whatever their state was.
TEST(Docking, SituarPlayerShowsAndHidesTheGroup) {
  for (const QPoint main : kMainPlaces) {
    SCOPED_TRACE(testing::Message() << main.x() << "," << main.y());
    Docking f;
    f.program.form1.leftTwips = main.x();
    f.program.form1.topTwips = main.y();
    SituarPlayer(f.program, true);
    const QPoint player = main + QPoint(1700, 1800);
    EXPECT_TRUE(f.pl().window.visible);
    EXPECT_EQ(f.at(f.pl().window), player);
    EXPECT_EQ(f.at(f.info().window), player + QPoint(3260, 2025));
    EXPECT_EQ(f.at(f.sam().window), player + QPoint(10, -5100));
    EXPECT_FALSE(f.info().window.visible);  // placed, not shown
    EXPECT_FALSE(f.sam().window.visible);
    EXPECT_TRUE(f.engine().URL().isEmpty());  // an empty playlist plays nothing

    f.info().window.visible = f.sam().window.visible = true;
    SituarPlayer(f.program, false);
    EXPECT_FALSE(f.pl().window.visible);
    EXPECT_FALSE(f.info().window.visible);
    EXPECT_FALSE(f.sam().window.visible);
  }
}

// The playlist is the zoom window's ListFilesZoom. Its first line plays only when the player goes
// from hidden to shown with nothing loaded. The display shows the file's base name between
// markers, followed by the length the recording engine reports.
TEST(Docking, SituarPlayerPlaysThePlaylistOnlyWhenShowing) {
  const QString first = QStringLiteral("D:\\Lista\\uno.wav");
  {  // Shown with a playlist and nothing loaded: its first line plays.
    Docking f;
    f.zoom().ListFilesZoom.setItems({first, QStringLiteral("D:\\Lista\\dos.wav")});
    SituarPlayer(f.program, true);
    EXPECT_EQ(f.engine().URL(), first);
    EXPECT_EQ(f.engine().playState(), PlayState::Playing);
    EXPECT_EQ(f.pl().LabelDisplay.caption, QStringLiteral("  >>>> uno -- 00:10 <<<< "));
    // Already visible: nothing happens.
    f.engine().pause();
    // A second show while already visible does not touch playback, so the pause survives.
    SituarPlayer(f.program, true);
    EXPECT_EQ(f.engine().playState(), PlayState::Paused);
  }
  {  // Hidden with a playlist: nothing starts.
    Docking f;
    f.zoom().ListFilesZoom.setItems({first});
    f.pl().window.visible = true;
    SituarPlayer(f.program, false);
    EXPECT_TRUE(f.engine().URL().isEmpty());
    // The engine records its calls. No "play" call proves that hiding never starts the playlist.
    EXPECT_FALSE(f.engine().calls.contains(QStringLiteral("play")));
  }
}

TEST(Docking, PlayerButtonTogglesTheGroupExceptDuringADecode) {
  Docking f;
  f.program.form1.Decoding = true;
  // During a decode the player button does nothing at all.
  cmdPlayer_Click(f.program);
  EXPECT_FALSE(f.pl().window.visible);
  f.program.form1.Decoding = false;

  f.engine().setURL(QStringLiteral("D:\\a.wav"));
  f.engine().pause();
  f.info().window.visible = true;
  f.sam().window.visible = true;
  f.program.form1.leftTwips = 600;
  f.program.form1.topTwips = 150;
  f.pl().window.minimized = true;
  // The click restores a minimised player and docks it. It resumes the paused file. The
  // information window here docks at player + (3280, 2100), not at SituarPlayer's (3260, 2025).
  cmdPlayer_Click(f.program);
  EXPECT_TRUE(f.pl().window.visible);
  EXPECT_FALSE(f.pl().window.minimized);
  const QPoint player(600 + 1700, 150 + 1800);
  EXPECT_EQ(f.at(f.pl().window), player);
  EXPECT_EQ(f.at(f.sam().window), player + QPoint(10, -5100));
  EXPECT_EQ(f.at(f.info().window), player + QPoint(3280, 2100));
  EXPECT_EQ(f.engine().playState(), PlayState::Playing);
  EXPECT_EQ(f.pl().LabelDisplayLeft, 100);
  EXPECT_EQ(f.pl().LabelDisplay.caption, QStringLiteral("  >>>> a -- 00:10 <<<< "));

  // A second click hides the player and both satellites.
  cmdPlayer_Click(f.program);
  EXPECT_FALSE(f.pl().window.visible);
  EXPECT_FALSE(f.info().window.visible);
  EXPECT_FALSE(f.sam().window.visible);
}

TEST(Docking, PlayerCheckBoxAndAudioInformationImage) {
  Docking f;
  f.program.form1.CheckPlayer.checked = true;
  // The check box alone is not enough: ListVip (list 1) must hold at least one file before the
  // player appears.
  CheckPlayer_Click(f.program);  // empty list 1: nothing
  EXPECT_FALSE(f.pl().window.visible);
  f.program.form1.ListVip.setItems({QStringLiteral("D:\\a.wav")});
  CheckPlayer_Click(f.program);
  EXPECT_TRUE(f.pl().window.visible);
  f.program.form1.CheckPlayer.checked = false;
  CheckPlayer_Click(f.program);
  EXPECT_FALSE(f.pl().window.visible);

  // With no file loaded in the engine, the audio information button does nothing.
  AudioInfo_Click(f.program);  // nothing loaded: nothing
  EXPECT_FALSE(f.info().window.visible);
  f.engine().setURL(QStringLiteral("D:\\a.wav"));
  f.program.form1.leftTwips = -300;
  // With a file loaded the button toggles the information window. The window goes to the main
  // window's left + 2600, at top 4600 while the main window's top is at its start value.
  AudioInfo_Click(f.program);
  EXPECT_TRUE(f.info().window.visible);
  EXPECT_EQ(f.at(f.info().window), QPoint(-300 + 2600, 4600));
  AudioInfo_Click(f.program);
  EXPECT_FALSE(f.info().window.visible);
}

TEST(Keys, SpacePlaysOrPausesByPlayState) {
  struct Case {
    const char* name;
    std::function<void(test::RecordingMediaEngine&)> arrange;
    PlayState after;
    int yields;
  };
  // pump.count counts the times the handler yields to the event loop. Only the "nothing loaded"
  // case yields, once, and its play state stays Undefined.
  const Case cases[] = {
      {"playing: pause", [](auto& e) { e.setURL(QStringLiteral("D:\\a.wav")); }, PlayState::Paused, 0},
      {"paused: play", [](auto& e) { e.setURL(QStringLiteral("D:\\a.wav")); e.pause(); }, PlayState::Playing, 0},
      {"stopped: play", [](auto& e) { e.setURL(QStringLiteral("D:\\a.wav")); e.stop(); }, PlayState::Playing, 0},
      {"nothing loaded: nothing", [](auto&) {}, PlayState::Undefined, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Docking f;
    c.arrange(f.engine());
    f.program.form1.ListPath.visible = f.program.form1.ImageIcon.visible = true;
    Form_KeyDown(f.program, kKeySpace, 0);
    EXPECT_EQ(f.engine().playState(), c.after);
    // Every case marks the space as handled and hides ListPath and ImageIcon, whatever the play
    // state was.
    EXPECT_EQ(f.program.form1.EspacioTratado, 1);
    EXPECT_FALSE(f.program.form1.ListPath.visible);
    EXPECT_FALSE(f.program.form1.ImageIcon.visible);
    EXPECT_EQ(f.pump.count, c.yields);
  }
}

TEST(Keys, SpaceOnAListActsOncePerPress) {
  Docking f;
  f.engine().setURL(QStringLiteral("D:\\a.wav"));
  // Form_KeyDown toggles once and sets EspacioTratado to 1. The list's handler finds the flag,
  // clears it to 0 and does not toggle again, so the file ends Paused instead of Playing.
  Form_KeyDown(f.program, kKeySpace, 0);  // the main window sees it first
  ListUtilizados_KeyDown(f.program, kKeySpace, 0);
  EXPECT_EQ(f.engine().playState(), PlayState::Paused);
  EXPECT_EQ(f.program.form1.EspacioTratado, 0);
}

// One press of keypad plus or minus is one volume step, whichever control
// holds the focus: the main window's handler steps, the lists' handlers do not.
TEST(Keys, OneVolumeStepPerPressOnEveryList) {
  struct Case {
    const char* focus;
    int start, key, expected;
    bool decoding = false;
  };
  // The volume runs from 0 to 90: plus at 90 and minus at 0 leave it unchanged. A list's handler
  // adds no second step, even for list 2 during a decode. "list 1" has no handler of its own in
  // this table.
  const Case cases[] = {
      {"window", 40, kKeyAdd, 41},          {"window", 40, kKeySubtract, 39},
      {"window", 90, kKeyAdd, 90},          {"window", 0, kKeySubtract, 0},
      {"list 1", 40, kKeyAdd, 41},          {"list 2", 40, kKeyAdd, 41},
      {"list 2", 40, kKeyAdd, 41, true},    {"list 4", 40, kKeySubtract, 39},
      {"list 4", 89, kKeyAdd, 90},          {"list 4", 1, kKeySubtract, 0},
      {"list 2", 0, kKeySubtract, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.focus << " from " << c.start << " key " << c.key);
    Docking f;
    f.program.form1.Decoding = c.decoding;
    // The player's volume and its slider start from the same value so the one step is measured
    // from one number.
    player::Vol(f.program, c.start);
    f.pl().SliderVol.setValue(c.start);
    // The main window's handler always runs first, as a window that previews keys would. The
    // list's handler then runs only for the focus named in the case.
    Form_KeyDown(f.program, c.key, 0);
    const QString focus = QString::fromLatin1(c.focus);
    if (focus == QStringLiteral("list 2")) ListUtilizados_KeyDown(f.program, c.key, 0);
    if (focus == QStringLiteral("list 4")) ListBorrar_KeyDown(f.program, c.key, 0);
    // One step must reach the slider, the engine volume and the main window's volume label alike.
    EXPECT_EQ(f.pl().SliderVol.value, c.expected);
    EXPECT_EQ(f.engine().volume(), c.expected);
    EXPECT_EQ(f.program.form1.LabelVol.caption, player::volumeText(c.expected));
  }
}

// F1 brings the drive chooser to the front whatever it was: hidden, shown
// behind another window, or minimised by the user.
TEST(Keys, F1BringsTheDriveChooserBackToTheFront) {
  const struct {
    const char* what;
    bool visible, minimized;
  } cases[] = {{"hidden", false, false}, {"shown", true, false}, {"shown minimised", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Docking f;
    UnidadesBuscarModel& u = f.program.windows.get<UnidadesBuscarModel>();
    u.visible = c.visible;
    u.minimized = c.minimized;
    const quint64 raised = u.raised;
    Form_KeyDown(f.program, kKeyF1, 0);
    EXPECT_TRUE(u.visible);
    EXPECT_FALSE(u.minimized);
    // F1 raises the chooser exactly once in every case.
    EXPECT_EQ(u.raised, raised + 1);
  }
}

TEST(Keys, F1ShowsTheDriveChooserAndOtherKeysOnlyYield) {
  Docking f;
  Form_KeyDown(f.program, kKeyF1, 0);
  EXPECT_TRUE(f.program.windows.get<UnidadesBuscarModel>().visible);
  // F1 also yields once to the event loop.
  EXPECT_EQ(f.pump.count, 1);
  f.program.form1.ListPath.visible = true;
  // Any other key on list 4 hides ListPath and yields once.
  ListBorrar_KeyDown(f.program, 65, 0);
  EXPECT_FALSE(f.program.form1.ListPath.visible);
  EXPECT_EQ(f.pump.count, 2);
  f.program.form1.Decoding = true;
  f.program.form1.ListPath.visible = true;
  // On list 2 during a decode the key is ignored completely, with no hiding and no yield.
  ListUtilizados_KeyDown(f.program, 65, 0);  // list 2 during a decode: nothing
  EXPECT_TRUE(f.program.form1.ListPath.visible);
  EXPECT_EQ(f.pump.count, 2);
}

}  // namespace
}  // namespace bw

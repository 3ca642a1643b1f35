// The player's transport, volume, clock, marquee and buttons on the program's
// state, with a recording media engine.
#include "model/player.h"
#include "model/reset.h"
#include "model/previewhooks.h"
#include "model/satellites.h"
#include "model/searchhooks.h"
#include "support/fakeprogram.h"
#include "support/sandbox.h"

#include <functional>
#include <gtest/gtest.h>

namespace bw {
namespace {

using platform::PlayState;

// Fixture for the transport tests, built on the fake program. Building it loads the player window;
// the start-up test shows that this load sets volume 40 and loads the media, playlist and
// to-delete windows hidden. Each test makes its own Transport (or several), so no state carries
// between tests.
struct Transport : test::FakeProgram {
  Transport() {
    player::window(program);  // the start-up load: volume 40 everywhere
  }
  // mediaEngine(program) is called before the fake's engine pointer is read, so the recording
  // engine exists on first use. After the media window is closed, the next call makes a new
  // engine, which is why enginesMade reaches 2 below.
  test::RecordingMediaEngine& engine() {
    mediaEngine(program);
    return *this->test::FakePorts::engine;
  }
  PlayerModel& pl() { return player::window(program); }
  ZoomModel& zoom() { return program.windows.get<ZoomModel>(); }
  ParaBorrarModel& pb() { return program.windows.get<ParaBorrarModel>(); }
  SAModel& sam() { return sa::window(program); }
  InfoFileModel& info() { return infofile::window(program); }
};

// Finds the index of the one visible image among three: -1 if none is visible, 9 if more than one
// is. Examples: {hidden, shown, hidden} gives 1. {shown, shown, hidden} sets 0, then 9 on the
// second image. In these tests index 1 goes with playing, 0 with paused and 2 with stopped.
int shownIndex(const std::array<Image, 3>& images) {
  int shown = -1;
  for (int i = 0; i < 3; ++i)
    if (images[i].visible) shown = shown == -1 ? i : 9;  // 9: more than one
  return shown;
}

// Checks the state right after the fixture's load. Volume 40 reads "-50 dB" on both labels,
// matching the value − 90 rule in the volume table. Both timers are off, only the play button
// Control_[0] is shown, and the player sits at 1700 × 1800 twips.
TEST(Transport, StartUpLoadSetsVolumeFortyAndCreatesTheSatellitesHidden) {
  Transport f;
  EXPECT_TRUE(f.program.windows.isLoaded<SAModel>());
  EXPECT_TRUE(f.program.windows.isLoaded<ZoomModel>());
  EXPECT_TRUE(f.program.windows.isLoaded<ParaBorrarModel>());
  EXPECT_FALSE(f.sam().window.visible);
  EXPECT_EQ(f.engine().volume(), 40);
  EXPECT_EQ(f.pl().LabelVol.caption, QStringLiteral("-50 dB"));
  EXPECT_EQ(f.program.form1.LabelVol.caption, QStringLiteral("-50 dB"));
  EXPECT_FALSE(f.pl().TimerTime.enabled);
  EXPECT_FALSE(f.pl().TimerDisplay.enabled);
  EXPECT_TRUE(f.pl().Control_[0].visible);
  EXPECT_EQ(f.pl().window.leftTwips, 1700);
  EXPECT_EQ(f.pl().window.topTwips, 1800);
}

// One command after another on a loaded file, with the to-delete window and
// the playlist visible: the engine and every indicator follow.
TEST(Transport, CommandsKeepEngineAndEveryIndicatorInStep) {
  // Expected state after one click: engine state, shown picture on the main and to-delete windows,
  // which zoom and player buttons show, both timers, and the marquee's left edge.
  struct Case {
    int index;
    PlayState state;
    int mainShown, paraBorrarShown;
    bool zoomPause;       // Zoom.Pause shown (Play hidden)
    bool playerPause;     // Control(1) shown, Control(0) hidden
    bool timerTime, timerDisplay;
    int labelLeft;
  };
  // Rows run in order on one fixture, so each click starts from the previous row's state. Play and
  // stop put the marquee back to 100 from the 60 set before each click, while pause leaves it at
  // 60. Pause keeps TimerDisplay as it was: on after a play (row 2), off after a stop (row 5).
  const Case cases[] = {
      {kPlay, PlayState::Playing, 1, 0, true, true, true, true, 100},
      {kPause, PlayState::Paused, 0, 1, false, false, false, true, 60},  // the marquee goes on
      {kPlay, PlayState::Playing, 1, 0, true, true, true, true, 100},
      {kStop, PlayState::Stopped, 2, 2, false, false, false, false, 100},
      {kPause, PlayState::Paused, 0, 1, false, false, false, false, 60},
  };
  // The to-delete and playlist windows are made visible so their pictures update; the next test
  // shows that hidden ones keep theirs.
  Transport f;
  f.pb().window.visible = true;
  f.zoom().window.visible = true;
  f.engine().setURL(QStringLiteral("C:\\Audio\\a.wav"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Resetting to 60 before every click makes a move back to 100 visible in the row's labelLeft.
    f.pl().LabelDisplayLeft = 60;
    player::Control_Click(f.program, c.index);
    EXPECT_EQ(f.engine().playState(), c.state);
    EXPECT_EQ(shownIndex(f.program.form1.ImagePlayPauSt), c.mainShown);
    EXPECT_EQ(shownIndex(f.pb().ImagePlayPauSt), c.paraBorrarShown);
    EXPECT_EQ(f.zoom().Pause.visible, c.zoomPause);
    EXPECT_EQ(f.zoom().Play.visible, !c.zoomPause);
    EXPECT_EQ(f.pl().Control_[1].visible, c.playerPause);
    EXPECT_EQ(f.pl().Control_[0].visible, !c.playerPause);
    EXPECT_EQ(f.pl().TimerTime.enabled, c.timerTime);
    EXPECT_EQ(f.pl().TimerDisplay.enabled, c.timerDisplay);
    EXPECT_EQ(f.pl().LabelDisplayLeft, c.labelLeft);
  }
}

// With both satellites hidden, a play updates only the main window. The to-delete window shows no
// picture (-1), and the zoom window keeps Play shown and Pause hidden.
TEST(Transport, HiddenToDeleteWindowAndPlaylistKeepTheirPictures) {
  Transport f;
  f.engine().setURL(QStringLiteral("C:\\a.wav"));
  player::Control_Click(f.program, kPlay);
  EXPECT_EQ(shownIndex(f.pb().ImagePlayPauSt), -1);
  EXPECT_TRUE(f.zoom().Play.visible);
  EXPECT_FALSE(f.zoom().Pause.visible);
  EXPECT_EQ(shownIndex(f.program.form1.ImagePlayPauSt), 1);
}

// Four runs, each on a fresh fixture: play or stop with no file, and a loaded file with the
// out-of-range indexes 3 and -1. None of them may call the engine, change a main picture, start
// the clock or hide the play button.
TEST(Transport, NothingLoadedOrUnknownIndexChangesNothing) {
  for (const auto& [url, index] : {std::pair{QString(), kPlay}, std::pair{QString(), kStop},
                                   std::pair{QStringLiteral("C:\\a.wav"), 3}, std::pair{QStringLiteral("C:\\a.wav"), -1}}) {
    Transport f;
    if (!url.isEmpty()) f.engine().setURL(url);
    // Clears the calls that setURL recorded, so only calls made by the click itself are checked.
    f.engine().calls.clear();
    const auto before = f.program.form1.ImagePlayPauSt;
    player::Control_Click(f.program, index);
    EXPECT_TRUE(f.engine().calls.isEmpty()) << f.engine().calls.join(u',').toStdString();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.program.form1.ImagePlayPauSt[i].visible, before[i].visible);
    EXPECT_FALSE(f.pl().TimerTime.enabled);
    EXPECT_TRUE(f.pl().Control_[0].visible);
  }
}

// The rows fit these rules. The label reads value − 90 dB: 40 gives -50 and 1 gives -89. Media and
// to-delete bar heights are 3 × value (40 → 120), with tops at 320 and 460 minus the height. The
// main bar height matches 2.3 × value in whole twips (40 → 92, 1 → 2, 90 → 207), with its top at
// 525 minus the height.
TEST(Transport, VolumeReachesEngineAndEveryDisplay) {
  struct Case {
    int value;
    const char* text;
    int saHeight, saTop, pbHeight, pbTop, mainHeight, mainTop;
  };
  const Case cases[] = {
      {0, "-90 dB", 0, 320, 0, 460, 0, 525},
      {40, "-50 dB", 120, 200, 120, 340, 92, 433},
      {1, "-89 dB", 3, 317, 3, 457, 2, 523},
      {90, "0 dB", 270, 50, 270, 190, 207, 318},
  };
  // Every row gets a fresh fixture, so the player's slider starts at the 40 of the start-up load;
  // the last check relies on that.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Transport f;
    player::Vol(f.program, c.value);
    EXPECT_EQ(f.engine().volume(), c.value);
    EXPECT_EQ(f.program.volume, c.value);
    EXPECT_EQ(f.pl().LabelVol.caption, QString::fromLatin1(c.text));
    EXPECT_EQ(f.program.form1.LabelVol.caption, QString::fromLatin1(c.text));
    EXPECT_EQ(f.zoom().SliderVol.value, c.value);
    EXPECT_EQ(f.sam().ShapeVolHeight, c.saHeight);
    EXPECT_EQ(f.sam().ShapeVolTop, c.saTop);
    EXPECT_EQ(f.pb().ShapeVolHeight, c.pbHeight);
    EXPECT_EQ(f.pb().ShapeVolTop, c.pbTop);
    ASSERT_TRUE(f.program.form1.ShapeVol.geometry.has_value());
    EXPECT_EQ(f.program.form1.ShapeVol.geometry->height(), c.mainHeight);
    EXPECT_EQ(f.program.form1.ShapeVol.geometry->top(), c.mainTop);
    // Vol does not move the player's own slider: its callers do.
    EXPECT_EQ(f.pl().SliderVol.value, 40);
  }
}

// Closing the media window unloads it. The next mediaEngine call makes a second engine that takes
// program.volume (73), not 40. After the reset, the engine made again takes 12. Loading the player
// window then sets 40 again.
TEST(Transport, EngineMadeAgainAfterAnUnloadTakesTheCurrentVolume) {
  Transport f;
  player::Vol(f.program, 73);
  sa::Close_Click(f.program);
  EXPECT_FALSE(f.program.windows.isLoaded<SAModel>());
  EXPECT_EQ(mediaEngine(f.program).volume(), 73);
  EXPECT_EQ(f.enginesMade, 2);
  // The reset unloads everything; the player's own load sets 40 again.
  player::Vol(f.program, 12);
  cmdReset_Click(f.program);
  EXPECT_EQ(mediaEngine(f.program).volume(), 12);
  player::window(f.program);
  EXPECT_EQ(mediaEngine(f.program).volume(), 40);
}

// Each key runs on both the player and the media window, with a fresh fixture per row. Space
// pauses while playing and plays from Paused, Stopped or Ready, but does nothing when Undefined.
// End stops. Add and Subtract move the volume by one, and the player slider follows.
TEST(Transport, KeysOfPlayerAndMediaWindow) {
  struct Case {
    PlayState state;
    int key;
    PlayState after;
    int volumeAfter;
  };
  const Case cases[] = {
      {PlayState::Playing, kKeySpace, PlayState::Paused, 40},
      {PlayState::Paused, kKeySpace, PlayState::Playing, 40},
      {PlayState::Stopped, kKeySpace, PlayState::Playing, 40},
      {PlayState::Ready, kKeySpace, PlayState::Playing, 40},
      {PlayState::Undefined, kKeySpace, PlayState::Undefined, 40},
      {PlayState::Playing, kKeyEnd, PlayState::Stopped, 40},
      {PlayState::Playing, kKeyAdd, PlayState::Playing, 41},
      {PlayState::Playing, kKeySubtract, PlayState::Playing, 39},
  };
  for (bool onMediaWindow : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << onMediaWindow << " key " << c.key << " state " << int(c.state));
      Transport f;
      f.engine().setURL(QStringLiteral("C:\\a.wav"));
      f.engine().setPlayState(c.state);
      // The pump count is taken before the key, so the difference counts only the yields made by
      // this handler.
      const int pumps = f.pump.count;
      if (onMediaWindow) sa::Form_KeyDown(f.program, c.key, 0);
      else player::Form_KeyDown(f.program, c.key, 0);
      EXPECT_EQ(f.engine().playState(), c.after);
      EXPECT_EQ(f.engine().volume(), c.volumeAfter);
      EXPECT_EQ(f.pl().SliderVol.value, c.volumeAfter);
      if (onMediaWindow) {
        // The media window stores the state the engine had before the key, not the state after it.
        EXPECT_EQ(f.sam().State, qint32(c.state));
      }
      // Space that played or paused ends the handler before its yield.
      const bool consumed = c.key == kKeySpace && c.state != PlayState::Undefined;
      EXPECT_EQ(f.pump.count - pumps, consumed ? 0 : 1);
    }
  }
}

// Runs start at the ends, 90 with Add and 0 with Subtract. The volume does not pass the end, yet
// the engine still receives exactly one volume call with the unchanged value, and the cleared main
// label is written again.
TEST(Transport, VolumeKeysStopAtTheEndsButStillRefreshEveryDisplay) {
  for (const auto& [start, key] : {std::pair{90, kKeyAdd}, std::pair{0, kKeySubtract}}) {
    Transport f;
    // Both the slider and Vol are set, because Vol alone does not move the player's slider.
    f.pl().SliderVol.setValue(start);
    player::Vol(f.program, start);
    // Clearing the label and the call log means that only writes made by the key show up in the
    // checks.
    f.program.form1.LabelVol.caption.clear();
    f.engine().calls.clear();
    sa::Form_KeyDown(f.program, key, 0);
    EXPECT_EQ(f.pl().SliderVol.value, start);
    EXPECT_EQ(f.engine().calls, QStringList{QStringLiteral("volume=%1").arg(start)});
    EXPECT_EQ(f.program.form1.LabelVol.caption, player::volumeText(start));
  }
}

// The transport follows the engine: whatever ends the playback, every
// indicator and the clock show the stop, and the file rewinds.
TEST(Transport, ShowsTheStopWhenTheEngineNoLongerPlays) {
  // Each case ends playback a different way; the same stop display is expected after every one.
  const struct {
    const char* name;
    std::function<void(Transport&)> end;
  } cases[] = {
      {"the file ended", [](Transport& f) { f.engine().setPlayState(PlayState::Stopped); }},
      {"not audio", [](Transport& f) { f.engine().setPlayState(PlayState::Undefined); }},
      {"ready, not playing", [](Transport& f) { f.engine().setPlayState(PlayState::Ready); }},
      {"the file let go", [](Transport& f) { f.engine().setURL(QString()); }},
      {"the media window closed", [](Transport& f) { sa::Close_Click(f.program); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Transport f;
    f.pb().window.visible = true;
    f.zoom().window.visible = true;
    f.engine().setURL(QStringLiteral("C:\\Audio\\a.wav"));
    // FollowEngine runs once before the play so it has already seen the file loaded; the later
    // calls then react only to the ending.
    player::FollowEngine(f.program);  // the timer sees the file come
    player::Control_Click(f.program, kPlay);
    f.engine().setCurrentPosition(25);
    // One clock tick at position 25 gives "00:25", proving the clock ran before the ending.
    player::TimerTime_Timer(f.program);
    player::FollowEngine(f.program);  // still playing: nothing changes
    EXPECT_EQ(f.pl().LabelTime.caption, QStringLiteral("00:25"));
    EXPECT_TRUE(f.pl().TimerTime.enabled);
    EXPECT_EQ(shownIndex(f.program.form1.ImagePlayPauSt), 1);

    c.end(f);
    // One FollowEngine call after the ending is expected to show the stop everywhere. That means
    // stop pictures (index 2), Play buttons, both timers off, the clock and both sliders at 0, and
    // the engine rewound to position 0.
    player::FollowEngine(f.program);
    EXPECT_EQ(shownIndex(f.program.form1.ImagePlayPauSt), 2);
    EXPECT_EQ(shownIndex(f.pb().ImagePlayPauSt), 2);
    EXPECT_TRUE(f.zoom().Play.visible);
    EXPECT_FALSE(f.zoom().Pause.visible);
    EXPECT_TRUE(f.pl().Control_[0].visible);
    EXPECT_FALSE(f.pl().Control_[1].visible);
    EXPECT_FALSE(f.pl().TimerTime.enabled);
    EXPECT_FALSE(f.pl().TimerDisplay.enabled);
    EXPECT_EQ(f.pl().LabelTime.caption, QStringLiteral("00:00"));
    EXPECT_EQ(f.pl().SliderTime.value, 0);
    EXPECT_EQ(f.zoom().SliderTime.value, 0);
    EXPECT_EQ(f.engine().currentPosition(), 0);
  }
}

// A file the engine plays without a play command shows as playing, its
// clock running; one loaded stopped shows nothing new.
TEST(Transport, PlaybackStartedWithoutTheTransportShowsAsPlaying) {
  Transport f;
  f.zoom().window.visible = true;
  f.engine().setURL(QStringLiteral("C:\\Audio\\a.wav"));
  f.engine().stop();
  // A file loaded and then stopped leaves the player as it was: clock off, play button shown.
  player::FollowEngine(f.program);
  EXPECT_FALSE(f.pl().TimerTime.enabled);
  EXPECT_TRUE(f.pl().Control_[0].visible);

  f.engine().setURL(QStringLiteral("C:\\Audio\\b.wav"));  // a list click: loaded and playing
  // The engine reports the new file as playing without any transport click. FollowEngine then
  // turns on both timers and shows the playing pictures and Pause buttons, and the next tick shows
  // position 3 as "00:03".
  player::FollowEngine(f.program);
  EXPECT_TRUE(f.pl().TimerTime.enabled);
  EXPECT_TRUE(f.pl().TimerDisplay.enabled);
  EXPECT_EQ(shownIndex(f.program.form1.ImagePlayPauSt), 1);
  EXPECT_TRUE(f.zoom().Pause.visible);
  EXPECT_FALSE(f.zoom().Play.visible);
  EXPECT_TRUE(f.pl().Control_[1].visible);
  EXPECT_FALSE(f.pl().Control_[0].visible);
  f.engine().setCurrentPosition(3);
  player::TimerTime_Timer(f.program);
  EXPECT_EQ(f.pl().LabelTime.caption, QStringLiteral("00:03"));
}

// A paused file stays paused; a stop and a newly loaded file show 00:00.
TEST(Transport, ClockShowsTheStartAfterAStopAndForANewFile) {
  Transport f;
  f.engine().setURL(QStringLiteral("C:\\Audio\\a.wav"));
  player::FollowEngine(f.program);
  player::Control_Click(f.program, kPlay);
  f.engine().setCurrentPosition(25);
  player::TimerTime_Timer(f.program);
  player::Control_Click(f.program, kPause);
  player::FollowEngine(f.program);
  // After a pause, FollowEngine keeps the paused picture (index 0) and the last clock text
  // "00:25".
  EXPECT_EQ(shownIndex(f.program.form1.ImagePlayPauSt), 0);
  EXPECT_EQ(f.pl().LabelTime.caption, QStringLiteral("00:25"));

  player::Control_Click(f.program, kStop);
  // A stop resets the clock text and the time slider right away, without a FollowEngine call.
  EXPECT_EQ(f.pl().LabelTime.caption, QStringLiteral("00:00"));
  EXPECT_EQ(f.pl().SliderTime.value, 0);

  player::Control_Click(f.program, kPlay);
  f.engine().setCurrentPosition(25);
  player::TimerTime_Timer(f.program);
  player::Control_Click(f.program, kPause);
  f.engine().setURL(QStringLiteral("C:\\Audio\\b.wav"));  // loaded without the transport
  // A different URL loaded while paused is seen by FollowEngine as a new file, so the clock and
  // slider go back to 0.
  player::FollowEngine(f.program);
  EXPECT_EQ(f.pl().LabelTime.caption, QStringLiteral("00:00"));
  EXPECT_EQ(f.pl().SliderTime.value, 0);
}

// Minutes are not wrapped into hours and have at least two digits; seconds always have two.
// Examples: 7627 = 127 × 60 + 7 gives "127:07", and 32767 = 546 × 60 + 7 gives "546:07".
TEST(Clock, TimeText) {
  const std::pair<int, const char*> cases[] = {{0, "00:00"},  {7, "00:07"},     {59, "00:59"},
                                               {60, "01:00"}, {65, "01:05"},    {3599, "59:59"},
                                               {6000, "100:00"}, {7627, "127:07"}, {32767, "546:07"}};
  for (const auto& [s, text] : cases) EXPECT_EQ(player::clockText(s), QString::fromLatin1(text)) << s;
}

// The numbers fit rounding to the nearest second. Duration 125.4 sets both slider maxima to 125,
// and position 59.6 shows "01:00" and moves both sliders to 60. The visible media window's label
// gets the same text as the player's.
TEST(Clock, TickShowsPositionAndSetsSliderMaxima) {
  Transport f;
  f.engine().setURL(QStringLiteral("C:\\a.wav"));
  f.engine().setDuration(125.4);
  player::Control_Click(f.program, kPlay);
  f.engine().setCurrentPosition(59.6);
  f.sam().window.visible = true;
  player::TimerTime_Timer(f.program);
  EXPECT_EQ(f.pl().LabelTime.caption, QStringLiteral("01:00"));
  EXPECT_EQ(f.sam().LabelTime.caption, QStringLiteral("01:00"));
  EXPECT_EQ(f.pl().SliderTime.max, 125);
  EXPECT_EQ(f.zoom().SliderTime.max, 125);
  EXPECT_EQ(f.pl().SliderTime.value, 60);
  EXPECT_EQ(f.zoom().SliderTime.value, 60);

  // Duration not known yet: the maxima stay; a hidden media window keeps its text.
  f.engine().setDuration(0);
  f.sam().window.visible = false;
  f.engine().setCurrentPosition(3.2);
  player::TimerTime_Timer(f.program);
  EXPECT_EQ(f.pl().SliderTime.max, 125);
  EXPECT_EQ(f.pl().LabelTime.caption, QStringLiteral("00:03"));
  EXPECT_EQ(f.sam().LabelTime.caption, QStringLiteral("01:00"));

  // A held thumb ignores the clock.
  f.pl().SliderTime.held = true;
  f.engine().setCurrentPosition(9);
  player::TimerTime_Timer(f.program);
  // The held player thumb keeps its last value 3, while the zoom window's slider still follows the
  // clock to 9.
  EXPECT_EQ(f.pl().SliderTime.value, 3);
  EXPECT_EQ(f.zoom().SliderTime.value, 9);
}

// A duration of 40000 lies above 32767. The tick still moves the slider to 12, but it leaves the
// preset maximum of 100 and writes no clock text, so the label stays "00:00".
TEST(Clock, DurationBeyondSixteenBitsEndsTheTickAfterTheSliders) {
  Transport f;
  f.engine().setURL(QStringLiteral("C:\\long.wav"));
  f.engine().setDuration(40000);
  player::Control_Click(f.program, kPlay);
  f.pl().SliderTime.max = 100;
  f.engine().setCurrentPosition(12);
  player::TimerTime_Timer(f.program);
  EXPECT_EQ(f.pl().SliderTime.value, 12);
  EXPECT_EQ(f.pl().SliderTime.max, 100);
  EXPECT_EQ(f.pl().LabelTime.caption, QStringLiteral("00:00"));
}

// With no URL the tick returns at once; a preset caption "x" proves that nothing was written.
TEST(Clock, NothingLoadedEndsTheTick) {
  Transport f;
  f.pl().LabelTime.caption = QStringLiteral("x");
  player::TimerTime_Timer(f.program);
  EXPECT_EQ(f.pl().LabelTime.caption, QStringLiteral("x"));
}

// The rows show that the bit-rate label appears only for a URL ending in mp3 in any case, and only
// with the clock running. The status must begin with "Reproduciendo" or "Playing" in that exact
// case; "128K" then becomes " 128 Kbaud ". A label already shown keeps its text. A non-MP3 file
// hides the label but leaves its caption.
TEST(Clock, BitRateLabel) {
  struct Case {
    const char* url;
    const char* status;
    bool shownBefore;
    bool timer;
    bool shown;
    const char* caption;
  };
  const Case cases[] = {
      {"C:\\a.mp3", "Reproduciendo: 128K bits/segundo", false, true, true, " 128 Kbaud "},
      {"C:\\a.MP3", "Playing: 320K bits/second", false, true, true, " 320 Kbaud "},
      {"C:\\a.mp3", "Conectando: 128K", false, true, false, ""},
      {"C:\\a.mp3", "reproduciendo: 128K", false, true, false, ""},
      {"C:\\a.mp3", "Reproduciendo: 128K", false, false, false, ""},  // clock off
      {"C:\\a.mp3", "Reproduciendo: 256K", true, true, true, "old"},   // keeps its text
      {"C:\\a.wav", "Reproduciendo: 128K", true, true, false, "old"},  // a non-MP3 hides it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    Transport f;
    f.engine().setURL(QString::fromLatin1(c.url));
    f.engine().status_ = QString::fromLatin1(c.status);
    f.pl().mp3Baud.visible = c.shownBefore;
    f.pl().mp3Baud.caption = c.shownBefore ? QStringLiteral("old") : QString();
    f.pl().TimerTime.enabled = c.timer;
    player::SongTime(f.program);
    EXPECT_EQ(f.pl().mp3Baud.visible, c.shown);
    EXPECT_EQ(f.pl().mp3Baud.caption, QString::fromLatin1(c.caption));
  }
}

// perChar = 1 makes text width equal its character count in pixels, so the restart point can be
// worked out by hand.
TEST(Marquee, ScrollsTenTwipsATickAndStartsAgain) {
  Transport f;
  f.metrics.perChar = 1;
  player::TimerDisplay_Timer(f.program);  // nothing loaded: nothing happens
  EXPECT_EQ(f.pl().LabelDisplay.caption, QString::fromUtf16(playertext::kLabelDisplay));
  // With nothing loaded, the tick leaves the design caption and the left edge of 105.
  EXPECT_EQ(f.pl().LabelDisplayLeft, 105);

  f.engine().setURL(QStringLiteral("C:\\Audio\\Toma 1.WAV"));
  f.pl().LabelDisplayLeft = 100;
  // The caption gets the file name with a lower-case extension and the time. The edge moves left
  // by 10 each tick, from 100 to 90.
  player::TimerDisplay_Timer(f.program);
  const QString text = QStringLiteral("  >>>> Toma 1.wav -- 00:10 <<<< ");
  EXPECT_EQ(f.pl().LabelDisplay.caption, text);
  EXPECT_EQ(f.pl().LabelDisplayLeft, 90);
  // Width 32 px = 480 twips: starts again once left + 480 + 20 < 0.
  f.pl().LabelDisplayLeft = -490;
  player::TimerDisplay_Timer(f.program);
  EXPECT_EQ(f.pl().LabelDisplayLeft, -500);
  player::TimerDisplay_Timer(f.program);
  EXPECT_EQ(f.pl().LabelDisplayLeft, 100);
}

// The sliders drive the engine. A change to 30 seeks to 30, and the same click that did nothing at
// position 0 seeks to 50 afterwards; volume 61 goes straight to the engine.
TEST(Sliders, SeekByValueAndByClick) {
  Transport f;
  f.engine().setURL(QStringLiteral("C:\\a.wav"));
  f.engine().setDuration(200);
  player::SliderTime_MouseDown(f.program, 1, 0, 50, 3);  // at position 0: no seek
  EXPECT_EQ(f.engine().currentPosition(), 0);
  player::SliderTime_Change(f.program, 30);
  EXPECT_EQ(f.engine().currentPosition(), 30);
  player::SliderTime_MouseDown(f.program, 1, 0, 50, 3);
  EXPECT_EQ(f.engine().currentPosition(), 50);
  player::SliderVol_Change(f.program, 61);
  EXPECT_EQ(f.engine().volume(), 61);
}

// PL_Click toggles the playlist and copies the player's volume (55) to its slider. It also brings
// a minimized playlist back. SAtoggle1 shows the media window 10 twips right of the player and
// 5100 above it (9000 → 3900), and its volume bar is 3 × 55 = 165.
TEST(PlayerButtons, PlaylistAndMediaWindowToggles) {
  Transport f;
  f.pl().window.moveTo(3000, 9000);
  f.pl().SliderVol.setValue(55);
  player::PL_Click(f.program);
  EXPECT_TRUE(f.zoom().window.visible);
  EXPECT_EQ(f.zoom().SliderVol.value, 55);
  player::PL_Click(f.program);
  EXPECT_FALSE(f.zoom().window.visible);
  f.zoom().window.minimized = true;
  player::PL_Click(f.program);
  EXPECT_TRUE(f.zoom().window.visible);
  EXPECT_FALSE(f.zoom().window.minimized);

  player::SAtoggle1_Click(f.program);
  EXPECT_TRUE(f.sam().window.visible);
  EXPECT_EQ(f.sam().window.leftTwips, 3010);
  EXPECT_EQ(f.sam().window.topTwips, 3900);
  EXPECT_EQ(f.sam().ShapeVolHeight, 165);
  player::SAtoggle1_Click(f.program);
  EXPECT_FALSE(f.sam().window.visible);
}

// Docking lays the windows out from the main window at 750, 300. The player goes to +1700, +1800
// (2450, 2100). The media window goes to player left + 10 and top − 5100 (2460, -3000). The
// file-info window goes to player + 3280, + 2100 (5730, 4200).
TEST(PlayerButtons, DockAndDrag) {
  Transport f;
  f.program.form1.leftTwips = 750;
  f.program.form1.topTwips = 300;
  f.pl().window.visible = true;
  f.sam().window.visible = true;
  f.info().window.visible = true;
  player::Form_DblClick(f.program);
  EXPECT_EQ(f.pl().window.leftTwips, 2450);
  EXPECT_EQ(f.pl().window.topTwips, 2100);
  EXPECT_EQ(f.sam().window.leftTwips, 2460);
  EXPECT_EQ(f.sam().window.topTwips, -3000);
  EXPECT_EQ(f.info().window.leftTwips, 5730);
  EXPECT_EQ(f.info().window.topTwips, 4200);

  f.pl().window.moveTo(6000, 6000);
  f.pl().PosX = 1;
  // Dragging the player to 6000, 6000 moves the satellites by the same offsets (6010 and 6000 +
  // 2100 = 8100) and sets PosX back to 1700.
  player::Form_Dragged(f.program);
  EXPECT_EQ(f.sam().window.leftTwips, 6010);
  EXPECT_EQ(f.info().window.topTwips, 8100);
  EXPECT_EQ(f.pl().PosX, 1700);
  player::Form_DblClick(f.program);  // back at its place beside the main window
  EXPECT_EQ(f.pl().window.leftTwips, 2450);

  // The media window's own dock centres the balance even with the player hidden.
  f.pl().window.visible = false;
  // The media window's dock leaves its position at 1, 2 and only resets the balance from 30 to 0.
  f.sam().window.moveTo(1, 2);
  f.engine().setBalance(30);
  sa::Form_DblClick(f.program);
  EXPECT_EQ(f.sam().window.leftTwips, 1);
  EXPECT_EQ(f.engine().balance(), 0);
}

// Opening fills the playlist with the files chosen in the scripted dialog, in their order, and
// shows the count caption while the playlist stays hidden. The first file is loaded stopped at
// volume 40 and the bit-rate label is hidden. Here the marquee shows the name without its
// extension, unlike the clock tick's text.
TEST(PlayerButtons, OpenLoadsTheChosenFilesIntoThePlaylistStopped) {
  Transport f;
  test::DriveSandbox box;
  f.dialogs.fileLists.push_back(QStringList{box.host(QStringLiteral("D:\\Audio\\b.wav")), box.host(QStringLiteral("D:\\Audio\\a.mp3")),
                                 box.host(QStringLiteral("D:\\Audio\\c.aif"))});
  f.pl().mp3Baud.visible = true;
  player::Open_Click(f.program);
  EXPECT_EQ(f.zoom().ListFilesZoom.items(), QStringList({QStringLiteral("D:\\Audio\\b.wav"),
                                                         QStringLiteral("D:\\Audio\\a.mp3"),
                                                         QStringLiteral("D:\\Audio\\c.aif")}));
  EXPECT_EQ(f.zoom().Files.caption, QStringLiteral("Cargados: 3 archivos de audio"));
  EXPECT_TRUE(f.zoom().Files.visible);
  EXPECT_FALSE(f.zoom().window.visible);
  EXPECT_FALSE(f.pl().mp3Baud.visible);
  EXPECT_TRUE(f.pl().window.visible);
  EXPECT_EQ(f.engine().URL(), QStringLiteral("D:\\Audio\\b.wav"));
  EXPECT_EQ(f.engine().playState(), PlayState::Stopped);
  EXPECT_EQ(f.engine().volume(), 40);
  EXPECT_EQ(f.pl().LabelDisplay.caption, QStringLiteral("  >>>> b -- 00:10 <<<< "));
  EXPECT_TRUE(f.pl().TimerDisplay.enabled);
  EXPECT_TRUE(f.program.form1.ImagePlayPauSt[0].visible);
  ASSERT_FALSE(f.dialogs.requests.isEmpty());
  EXPECT_EQ(f.dialogs.requests.back().filter, QString::fromUtf16(playertext::kOpenFilter));
}

TEST(PlayerButtons, CancelledOpenClosesAndEmptiesThePlaylist) {
  Transport f;
  f.engine().setURL(QStringLiteral("C:\\a.wav"));
  f.zoom().ListFilesZoom.addItem(QStringLiteral("C:\\a.wav"));
  f.zoom().window.visible = true;
  f.pl().window.visible = true;
  // With no scripted answer the dialog counts as cancelled. The engine lets go of its file, the
  // playlist empties, and both windows and the count caption are hidden.
  player::Open_Click(f.program);  // no answer scripted: cancelled
  EXPECT_TRUE(f.engine().URL().isEmpty());
  EXPECT_EQ(f.zoom().ListFilesZoom.count(), 0);
  EXPECT_FALSE(f.zoom().window.visible);
  EXPECT_FALSE(f.pl().window.visible);
  EXPECT_FALSE(f.zoom().Files.visible);
}

// The reset closes the engine last and unloads all five audio windows. Cancel unloads the player
// and media window but leaves the project list window loaded.
TEST(Reset, UnloadsTheAudioWindowsAndEndsPlayback) {
  Transport f;
  f.engine().setURL(QStringLiteral("C:\\a.wav"));
  infofile::window(f.program);
  f.program.windows.get<ListasZoomModel>();
  cmdReset_Click(f.program);
  EXPECT_EQ(f.engineJournal->back(), QStringLiteral("close"));  // silenced before it goes
  for (bool loaded : {f.program.windows.isLoaded<PlayerModel>(), f.program.windows.isLoaded<SAModel>(),
                      f.program.windows.isLoaded<ZoomModel>(), f.program.windows.isLoaded<InfoFileModel>(),
                      f.program.windows.isLoaded<ListasZoomModel>()})
    EXPECT_FALSE(loaded);

  Transport g;
  g.program.windows.get<ListasZoomModel>();
  cmdCancelar_Click(g.program);
  EXPECT_FALSE(g.program.windows.isLoaded<PlayerModel>());
  EXPECT_FALSE(g.program.windows.isLoaded<SAModel>());
  EXPECT_TRUE(g.program.windows.isLoaded<ListasZoomModel>());
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// The hooks reach the audio windows through the window registry. PreviewHooks stops the engine and
// puts project lines in the project list window, which zoomShowsProjects then reports. Its
// unloadSA closes the engine. PlaylistHooks reads the playlist selection and rewrites one row. Its
// showCopies replaces the list, captions the duplicate count ("Hay 2 archivos duplicados") and
// shows the playlist.
TEST(Hooks, AnalysisAndSearchReachTheAudioWindows) {
  Transport f;
  f.engine().setURL(QStringLiteral("C:\\a.wav"));
  const PreviewHooks& h = f.program.windows.get<PreviewHooks>();
  h.stop();
  EXPECT_EQ(f.engine().playState(), PlayState::Stopped);
  EXPECT_FALSE(h.zoomShowsProjects());
  h.showZoomProjects(QStringLiteral("cap"), QStringLiteral("up"), QStringLiteral("down"),
                     {QStringLiteral("1 --> C:\\p.vip")});
  EXPECT_TRUE(h.zoomShowsProjects());
  EXPECT_EQ(f.program.windows.get<ListasZoomModel>().ListZoom.count(), 1);
  h.unloadSA();
  EXPECT_EQ(f.engineJournal->back(), QStringLiteral("close"));

  f.zoom().ListFilesZoom.setItems({QStringLiteral("C:\\x.wav"), QStringLiteral("C:\\y.wav")});
  f.zoom().ListFilesZoom.listIndex = 1;
  const PlaylistHooks& p = f.program.windows.get<PlaylistHooks>();
  EXPECT_EQ(p.selectedRow(), 1);
  p.setRow(1, QStringLiteral("D:\\y.wav"));
  EXPECT_EQ(f.zoom().ListFilesZoom.item(1), QStringLiteral("D:\\y.wav"));
  p.showCopies({QStringLiteral("C:\\z.wav"), QStringLiteral("D:\\z.wav")});
  EXPECT_EQ(f.zoom().ListFilesZoom.count(), 2);
  EXPECT_EQ(f.zoom().Files.caption, QStringLiteral("Hay 2 archivos duplicados"));
  EXPECT_TRUE(f.zoom().window.visible);
}

}  // namespace
}  // namespace bw

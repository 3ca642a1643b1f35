// The player, media and information windows on their models, driven through
// their widgets.
#include "audio/windows/audiowindows.h"
#include "model/player.h"
#include "skin/button.h"
#include "support/fakeprogram.h"
#include "support/windowmanager.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include "skin/slider.h"
#include <functional>
#include <gtest/gtest.h>

namespace bw {
namespace {

using platform::PlayState;

struct Windows : test::FakeProgram {
  Windows() {
    player::window(program).window.visible = true;
    sa::window(program).window.visible = true;
    windows.sync();
  }
  test::RecordingMediaEngine& engine() {
    mediaEngine(program);
    return *test::FakePorts::engine;
  }
  QWidget* playerControl(const char* name) { return windows.player()->control(QString::fromLatin1(name)); }
  void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
    windows.sync();
  }
  audio::AudioWindows windows{program};
};

TEST(AudioWindows, TransportButtonsKeysAndVolumeThroughTheWidgets) {
  Windows f;
  ASSERT_NE(f.windows.player(), nullptr);
  ASSERT_NE(f.windows.sa(), nullptr);
  EXPECT_TRUE(f.windows.player()->isVisible());
  EXPECT_EQ(f.windows.player()->size(), QSize(384, 194));
  EXPECT_EQ(f.windows.player()->pos(), QPoint(1700 / 15, 1800 / 15));

  f.engine().setURL(QStringLiteral("C:\\Audio\\Toma.wav"));
  f.click(f.playerControl("Control(0)"));
  EXPECT_EQ(f.engine().playState(), PlayState::Playing);
  EXPECT_FALSE(f.playerControl("Control(0)")->isVisible());
  EXPECT_TRUE(f.playerControl("Control(1)")->isVisible());

  QTest::keyClick(f.windows.player(), Qt::Key_Space);
  EXPECT_EQ(f.engine().playState(), PlayState::Paused);
  QTest::keyClick(f.windows.sa(), Qt::Key_Plus, Qt::KeypadModifier);
  f.windows.sync();
  EXPECT_EQ(f.engine().volume(), 41);
  EXPECT_EQ(qobject_cast<QLabel*>(f.playerControl("LabelVol"))->text(), QStringLiteral("-49 dB"));
  EXPECT_EQ(f.windows.sa()->control(QStringLiteral("ShapeVol"))->geometry(), QRect(341, 320 - 123, 18, 123));
  QTest::keyClick(f.windows.player(), Qt::Key_End);
  EXPECT_EQ(f.engine().playState(), PlayState::Stopped);

  // The information button, then the window's own close.
  f.click(f.playerControl("Info"));
  ASSERT_NE(f.windows.info(), nullptr);
  EXPECT_TRUE(f.windows.info()->isVisible());
  f.click(f.windows.info()->control(QStringLiteral("cmdSalir")));
  EXPECT_EQ(f.windows.info(), nullptr);

  // The media window's button hides it; the player's close unloads the player.
  f.click(f.playerControl("SAtoggle1"));
  EXPECT_FALSE(f.windows.sa()->isVisible());
  f.click(f.playerControl("Close"));
  EXPECT_EQ(f.windows.player(), nullptr);
  EXPECT_EQ(f.engine().playState(), PlayState::Stopped);  // the engine lives in the media window
}

TEST(AudioWindows, MarqueeAndClockTickWhilePlaying) {
  Windows f;
  f.engine().setURL(QStringLiteral("C:\\Audio\\Toma larga.mp3"));
  player::Control_Click(f.program, kPlay);
  f.engine().setCurrentPosition(65);
  QTest::qWait(120);
  f.windows.sync();
  EXPECT_LT(player::window(f.program).LabelDisplayLeft, 100);
  auto* title = f.windows.player()->findChild<QLabel*>(QStringLiteral("LabelDisplay"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("  >>>> Toma larga.mp3 -- 00:10 <<<< "));
  EXPECT_EQ(qobject_cast<QLabel*>(f.playerControl("LabelTime"))->text(), QStringLiteral("01:05"));
}

QPoint twips(const WindowState& s) { return {s.leftTwips, s.topTwips}; }

// A real double click on each window's background docks it, under a window
// manager that would take the pointer if the window asked for a move.
TEST(AudioWindows, DoubleClicksOnTheBackgroundsDock) {
  struct Case {
    const char* what;
    std::function<QWidget*(audio::AudioWindows&)> window;
    std::function<WindowState&(Program&)> state;
    QPoint expected;  // twips, with the player at main window + (1700, 1800)
  };
  const Case cases[] = {
      {"player", [](audio::AudioWindows& w) -> QWidget* { return w.player(); },
       [](Program& p) -> WindowState& { return player::window(p).window; }, {1700, 1800}},
      {"media window", [](audio::AudioWindows& w) -> QWidget* { return w.sa(); },
       [](Program& p) -> WindowState& { return sa::window(p).window; }, {1700 + 10, 1800 - 5100}},
      {"information window", [](audio::AudioWindows& w) -> QWidget* { return w.info(); },
       [](Program& p) -> WindowState& { return infofile::window(p).window; }, {1700 + 3280, 1800 + 2100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Windows f;
    infofile::window(f.program).window.visible = true;
    f.windows.sync();
    test::FakeWindowManager wm;
    c.state(f.program).moveTo(6000, 4500);
    f.windows.sync();
    QWidget* w = c.window(f.windows);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    test::doubleClick(w, test::backgroundPoint(*w));
    f.windows.sync();
    EXPECT_EQ(wm.moves, 0);
    EXPECT_EQ(twips(c.state(f.program)), c.expected);
    EXPECT_EQ(w->pos(), c.expected / 15);
  }
}

TEST(AudioWindows, TheMainWindowComesBackWhenThePlayerDocks) {
  Windows f;
  f.program.form1.windowMinimized = true;
  test::doubleClick(f.windows.player(), test::backgroundPoint(*f.windows.player()));
  EXPECT_FALSE(f.program.form1.windowMinimized);
}

// Dragged by the window manager, the player takes its satellites along to
// where it now stands; the release never reaches it.
TEST(AudioWindows, ADraggedPlayerDocksItsSatellitesWhereItStands) {
  Windows f;
  infofile::window(f.program).window.visible = true;
  f.windows.sync();
  test::FakeWindowManager wm;
  audio::PlayerWindow* player = f.windows.player();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(player));
  const QPoint before = player->pos();
  test::drag(player, test::backgroundPoint(*player), QPoint(120, 60));
  QTest::qWait(20);  // the move reaches the window
  f.windows.sync();
  EXPECT_EQ(wm.moves, 1);
  ASSERT_EQ(player->pos(), before + QPoint(90, 45));  // from the first step on: (30, 15)
  const QPoint at = player->pos() * 15;
  EXPECT_EQ(twips(player::window(f.program).window), at);
  EXPECT_EQ(twips(sa::window(f.program).window), at + QPoint(10, -5100));
  EXPECT_EQ(twips(infofile::window(f.program).window), at + QPoint(3280, 2100));
  EXPECT_EQ(f.windows.info()->pos(), QPoint((at.x() + 3280) / 15, (at.y() + 2100) / 15));
  // The next dock puts it back at its place by the main window.
  EXPECT_EQ(QPoint(player::window(f.program).PosX, player::window(f.program).PosY), QPoint(1700, 1800));
}

// The volume slider keeps the value the user leaves it at, whether the thumb
// was dragged or the track clicked, and one key steps on from there.
TEST(AudioWindows, TheVolumeStaysWhereTheUserLeavesItAndStepsFromThere) {
  struct Case {
    const char* what;
    bool onThumb;
    int by;  // pixels from the press
  };
  for (const Case c : {Case{"dragged thumb", true, 30}, Case{"clicked track", false, 0}}) {
    SCOPED_TRACE(c.what);
    Windows f;
    auto* slider = qobject_cast<skin::Slider*>(f.playerControl("SliderVol"));
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.windows.player()));
    const int half = slider->bar().width() / 2;
    const QPoint press(c.onThumb ? slider->thumbPosition() + half : slider->width() - 20, slider->height() / 2);
    test::drag(slider, press, QPoint(c.by, 0));
    f.windows.sync();
    const int left = slider->thumbPosition();
    const int value = slider->value();
    EXPECT_GT(value, 40);
    f.windows.sync();
    EXPECT_EQ(slider->thumbPosition(), left);
    EXPECT_EQ(player::window(f.program).SliderVol.value, value);
    EXPECT_EQ(f.engine().volume(), value);
    EXPECT_EQ(qobject_cast<QLabel*>(f.playerControl("LabelVol"))->text(), QStringLiteral("%1 dB").arg(value - 90));

    QTest::keyClick(f.windows.player(), Qt::Key_Plus, Qt::KeypadModifier);
    f.windows.sync();
    EXPECT_EQ(f.engine().volume(), value + 1);
    EXPECT_EQ(slider->value(), value + 1);
  }
}

}  // namespace
}  // namespace bw

// The player, media and information windows on their models, driven through
// their widgets.
#include "audio/windows/audiowindows.h"
#include "model/docking.h"
#include "model/player.h"
#include "model/twips.h"
#include "skin/button.h"
#include "skin/slider.h"
#include "support/fakeprogram.h"
#include "support/windowmanager.h"
#include "support/waits.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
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
  // The marquee (1 ms) and the clock (25 ms) tick on their own.
  auto* title = f.windows.player()->findChild<QLabel*>(QStringLiteral("LabelDisplay"));
  ASSERT_NE(title, nullptr);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        f.windows.sync();
        return player::window(f.program).LabelDisplayLeft < 100 &&
               qobject_cast<QLabel*>(f.playerControl("LabelTime"))->text() == QStringLiteral("01:05");
      },
      bw::test::kLoadedMachineMs))
      << "the marquee did not move or the clock did not show the position";
  EXPECT_LT(player::window(f.program).LabelDisplayLeft, 100);
  EXPECT_EQ(title->text(), QStringLiteral("  >>>> Toma larga.mp3 -- 00:10 <<<< "));
  EXPECT_EQ(qobject_cast<QLabel*>(f.playerControl("LabelTime"))->text(), QStringLiteral("01:05"));
}

// The player's buttons follow the engine: a file that ends, or that the
// engine cannot play, leaves play offered and the clock at the start.
TEST(AudioWindows, TransportFollowsTheEngineAfterAnEndAndAnInvalidFile) {
  for (const PlayState end : {PlayState::Stopped, PlayState::Undefined}) {
    SCOPED_TRACE(int(end));
    Windows f;
    f.engine().setURL(QStringLiteral("C:\\Audio\\Toma.wav"));
    f.click(f.playerControl("Control(0)"));
    f.engine().setCurrentPosition(25);
    const auto clockShows = [&](const QString& time) {
      return QTest::qWaitFor(
          [&] {
            f.windows.sync();
            return qobject_cast<QLabel*>(f.playerControl("LabelTime"))->text() == time;
          },
          bw::test::kLoadedMachineMs);
    };
    clockShows(QStringLiteral("00:25"));
    ASSERT_TRUE(f.playerControl("Control(1)")->isVisible());
    ASSERT_EQ(qobject_cast<QLabel*>(f.playerControl("LabelTime"))->text(), QStringLiteral("00:25"));

    f.engine().setPlayState(end);
    clockShows(QStringLiteral("00:00"));
    EXPECT_TRUE(f.playerControl("Control(0)")->isVisible());
    EXPECT_FALSE(f.playerControl("Control(1)")->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(f.playerControl("LabelTime"))->text(), QStringLiteral("00:00"));
    EXPECT_TRUE(f.program.form1.ImagePlayPauSt[2].visible);
  }
}

// Where the satellites dock, none covers a button of another: the media
// window's bottom rows and the information window's top left corner are key
// colour over the player. A docked place off the screen gives way to one on
// it (the media window above a player at the top of the screen goes below it).
TEST(AudioWindows, DockedWindowsLeaveEachOthersButtonsFreeAndStayOnScreen) {
  const struct {
    const char* what;
    QPoint main;  // pixels
    std::function<void(Program&)> dock;
  } cases[] = {
      {"player group shown", {150, 380}, [](Program& p) { SituarPlayer(p, true); }},
      {"player button", {150, 380}, [](Program& p) { cmdPlayer_Click(p); }},
      {"player group shown at the top left", {0, 0}, [](Program& p) { SituarPlayer(p, true); }},
      {"main window double-clicked", {300, 300},
       [](Program& p) {
         SituarPlayer(p, true);
         Form_DblClick(p);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Windows f;
    player::window(f.program).window.visible = false;
    infofile::window(f.program).window.visible = true;
    f.program.form1.leftTwips = c.main.x() * kTwipsPerPixel;
    f.program.form1.topTwips = c.main.y() * kTwipsPerPixel;
    c.dock(f.program);
    f.windows.sync();
    QList<QWidget*> shown;
    for (QWidget* w : {static_cast<QWidget*>(f.windows.player()), static_cast<QWidget*>(f.windows.sa()),
                       static_cast<QWidget*>(f.windows.info())}) {
      ASSERT_NE(w, nullptr);
      ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
      EXPECT_TRUE(w->screen()->availableGeometry().contains(w->geometry())) << w->objectName().toStdString();
      shown << w;
    }
    for (QWidget* over : shown) {
      const QRegion covered = over->mask().translated(over->pos());
      ASSERT_FALSE(covered.isEmpty());
      for (QWidget* under : shown) {
        if (under == over) continue;
        for (skin::Button* b : under->findChildren<skin::Button*>()) {
          if (!b->isVisible()) continue;
          const QRect at(b->mapToGlobal(QPoint(0, 0)), b->size());
          EXPECT_FALSE(covered.intersects(at))
              << over->objectName().toStdString() << " covers " << under->objectName().toStdString() << " "
              << b->objectName().toStdString();
        }
      }
    }
  }
}

QPoint twips(const WindowState& s) { return {s.leftTwips, s.topTwips}; }

// A real double click on each window's background docks it.
TEST(AudioWindows, DoubleClicksOnTheBackgroundsDock) {
  struct Case {
    const char* what;
    std::function<QWidget*(audio::AudioWindows&)> window;
    std::function<WindowState&(Program&)> state;
    QPoint expected;  // twips from the main window, the player at + (1700, 1800)
  };
  // The main window where the whole player group fits on the screen.
  const QPoint main(1500, 3750);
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
    f.program.form1.leftTwips = main.x();
    f.program.form1.topTwips = main.y();
    infofile::window(f.program).window.visible = true;
    player::Form_DblClick(f.program);  // the group docked
    f.windows.sync();
    c.state(f.program).moveTo(6000, 4500);
    f.windows.sync();
    QWidget* w = c.window(f.windows);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, bw::test::kLoadedMachineMs));
    test::doubleClick(w, test::backgroundPoint(*w));
    f.windows.sync();
    EXPECT_EQ(twips(c.state(f.program)), main + c.expected);
    EXPECT_EQ(w->pos(), QPoint(twipsToPixels(main.x() + c.expected.x()), twipsToPixels(main.y() + c.expected.y())));
  }
}

TEST(AudioWindows, TheMainWindowComesBackWhenThePlayerDocks) {
  Windows f;
  f.program.form1.windowMinimized = true;
  test::doubleClick(f.windows.player(), test::backgroundPoint(*f.windows.player()));
  EXPECT_FALSE(f.program.form1.windowMinimized);
}

// Dragged, the player takes its satellites along to where it now stands.
TEST(AudioWindows, ADraggedPlayerDocksItsSatellitesWhereItStands) {
  Windows f;
  // A place where the satellites fit on the screen above and below it.
  player::window(f.program).window.moveTo(3000, 5550);
  infofile::window(f.program).window.visible = true;
  f.windows.sync();
  audio::PlayerWindow* player = f.windows.player();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(player, bw::test::kLoadedMachineMs));
  const QPoint before = player->pos();
  test::drag(player, test::backgroundPoint(*player), QPoint(120, 60));
  f.windows.sync();
  ASSERT_EQ(player->pos(), before + QPoint(120, 60));
  const QPoint at = player->pos() * 15;
  EXPECT_EQ(twips(player::window(f.program).window), at);
  EXPECT_EQ(twips(sa::window(f.program).window), at + QPoint(10, -5100));
  EXPECT_EQ(twips(infofile::window(f.program).window), at + QPoint(3280, 2100));
  EXPECT_EQ(f.windows.info()->pos(), QPoint(twipsToPixels(at.x() + 3280), twipsToPixels(at.y() + 2100)));
  // The next dock puts it back at its place by the main window.
  EXPECT_EQ(QPoint(player::window(f.program).PosX, player::window(f.program).PosY), QPoint(1700, 1800));
}

// The window manager's close (Alt+F4, its menu) closes the player, the media
// window and the information window as their own close buttons do: the
// models and the engine end the same, and the windows stay closed.
TEST(AudioWindows, TheWindowManagersCloseIsTheWindowsOwnClose) {
  const struct {
    const char* what;
    const char* button;
    std::function<QWidget*(audio::AudioWindows&)> window;
  } cases[] = {
      {"player", "Close", [](audio::AudioWindows& w) -> QWidget* { return w.player(); }},
      {"media window", "Close", [](audio::AudioWindows& w) -> QWidget* { return w.sa(); }},
      {"information", "cmdSalir", [](audio::AudioWindows& w) -> QWidget* { return w.info(); }},
  };
  const auto states = [](Windows& f) {
    QStringList out;
    const auto add = [&out](const char* name, const auto* m) {
      out << QStringLiteral("%1 %2").arg(QLatin1String(name), !m ? QStringLiteral("unloaded")
                                                               : m->window.visible ? QStringLiteral("shown")
                                                                                   : QStringLiteral("hidden"));
    };
    add("player", f.program.windows.peek<PlayerModel>());
    add("media", f.program.windows.peek<SAModel>());
    add("information", f.program.windows.peek<InfoFileModel>());
    out << *f.engineJournal;
    return out.join(QStringLiteral("; ")).toStdString();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string after[2];
    for (const bool byWindowManager : {false, true}) {
      SCOPED_TRACE(byWindowManager ? "window manager" : "close button");
      Windows f;
      f.engine();
      infofile::window(f.program).window.visible = true;
      f.windows.sync();
      QWidget* w = c.window(f.windows);
      ASSERT_TRUE(w && w->isVisible());
      if (byWindowManager) {
        w->windowHandle()->close();
      } else {
        auto* owner = static_cast<skin::ModelWindow*>(w);
        QWidget* button = owner->control(QString::fromLatin1(c.button));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
      }
      for (int i = 0; i < 3; ++i) {
        f.windows.sync();
        QCoreApplication::processEvents();
        QWidget* now = c.window(f.windows);
        EXPECT_FALSE(now && now->isVisible()) << "shown again after look " << i;
      }
      after[byWindowManager] = states(f);
    }
    EXPECT_EQ(after[1], after[0]);
  }
}

// A window minimised with its own button and then turned off and on from
// the program comes back in its normal state, each time: without a task bar
// a window shown iconic would be out of reach.
TEST(AudioWindows, AMinimisedWindowTurnedOffAndOnComesBackNormal) {
  const struct {
    const char* what;
    std::function<QWidget*(audio::AudioWindows&)> window;
    std::function<void(Windows&)> toggle;  // the program's button for it
  } cases[] = {
      {"player, by the main window's player button", [](audio::AudioWindows& w) -> QWidget* { return w.player(); },
       [](Windows& f) { cmdPlayer_Click(f.program); }},
      {"media window, by the player's media button", [](audio::AudioWindows& w) -> QWidget* { return w.sa(); },
       [](Windows& f) { f.click(f.playerControl("SAtoggle1")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Windows f;
    QWidget* w = c.window(f.windows);
    ASSERT_TRUE(w && w->isVisible());
    f.click(static_cast<skin::ModelWindow*>(w)->control(QStringLiteral("cmdMinimizar")));
    ASSERT_TRUE(w->isMinimized());
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      c.toggle(f);  // a minimised window is restored, then turned off
      f.windows.sync();
      EXPECT_FALSE(w->isVisible());
      c.toggle(f);
      f.windows.sync();
      ASSERT_EQ(c.window(f.windows), w);
      EXPECT_TRUE(w->isVisible());
      EXPECT_FALSE(w->isMinimized());
      EXPECT_FALSE(w->windowHandle()->windowStates().testFlag(Qt::WindowMinimized));
    }
  }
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.windows.player(), bw::test::kLoadedMachineMs));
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

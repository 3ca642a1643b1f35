// The main window's keys, drag, double click and list scrolling through the
// real widgets: one volume step per key press on every list, Space once, the
// player group docked where the window stands, and a scroll that moves nothing.
#include "mainwindow/form1interaction.h"
#include "mainwindow/form1controller.h"
#include "mainwindow/form1window.h"
#include "mainwindow/projectlistevents.h"
#include "model/docking.h"
#include "model/player.h"
#include "support/fakeprogram.h"
#include "support/sandbox.h"
#include "support/windowmanager.h"
#include "support/waits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace bw {
namespace {

int argc = 1;
char arg0[] = "test_dockingwindow";
char* argv[] = {arg0, nullptr};

struct Fixture : test::FakeProgram {
  Fixture() : main(program), interaction(program, main) {
    player::window(program);  // the start-up load: volume 40
    main.show();
    QApplication::setActiveWindow(&main);  // keys go to the focused control
    QStringList lines;
    for (int i = 0; i < 60; ++i) lines << QStringLiteral("D:\\Audio\\toma %1.wav").arg(i);
    for (ListBox* l : {&program.form1.ListVip, &program.form1.ListUtilizados, &program.form1.ListBorrar}) {
      l->visible = true;
      l->setItems(lines);
    }
    main.refresh();
  }
  QAbstractItemView* list(const char* name) { return qobject_cast<QAbstractItemView*>(main.control(QLatin1String(name))); }
  test::RecordingMediaEngine& engine() {
    mediaEngine(program);
    return *this->test::FakePorts::engine;
  }
  test::DriveSandbox sandbox;  // searches for missing files stay in here
  Form1Window main;
  Form1Interaction interaction;
};

TEST(DockingWindow, OneVolumeStepPerKeyPressWhicheverListHasTheFocus) {
  QApplication app(argc, argv);
  Fixture f;
  int volume = 40;
  for (const char* name : {"ListVip", "ListUtilizados", "ListBorrar"}) {
    SCOPED_TRACE(name);
    QAbstractItemView* list = f.list(name);
    ASSERT_NE(list, nullptr);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(player::window(f.program).SliderVol.value, ++volume);
    QTest::keyClick(list, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(list, Qt::Key_Minus, Qt::KeypadModifier);
    volume -= 2;
    EXPECT_EQ(player::window(f.program).SliderVol.value, volume);
    EXPECT_EQ(f.engine().volume(), volume);
    // The main keyboard's minus is not a volume key.
    QTest::keyClick(list, Qt::Key_Minus);
    EXPECT_EQ(player::window(f.program).SliderVol.value, volume);
  }
}

TEST(DockingWindow, SpaceOnAListPausesOnceAndPlaysOnceMore) {
  QApplication app(argc, argv);
  Fixture f;
  f.engine().setURL(QStringLiteral("D:\\a.wav"));
  QAbstractItemView* list = f.list("ListUtilizados");
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(f.engine().playState(), platform::PlayState::Paused);
  EXPECT_EQ(f.program.form1.EspacioTratado, 0);
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(f.engine().playState(), platform::PlayState::Playing);
}

TEST(DockingWindow, DoubleClickAndDragDockThePlayerGroup) {
  QApplication app(argc, argv);
  Fixture f;
  PlayerModel& p = player::window(f.program);
  p.window.visible = true;
  f.main.move(300, 150);
  EXPECT_EQ(f.program.form1.leftTwips, 4500);
  EXPECT_EQ(f.program.form1.topTwips, 2250);
  EXPECT_EQ(QPoint(p.window.leftTwips, p.window.topTwips), QPoint(4500 + 1700, 2250 + 1800));

  f.main.move(-40, -10);  // partly off the screen: nothing clamps
  EXPECT_EQ(QPoint(p.window.leftTwips, p.window.topTwips), QPoint(-600 + 1700, -150 + 1800));

  // A real double click on the background.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.main, bw::test::kLoadedMachineMs));
  test::doubleClick(&f.main, test::backgroundPoint(f.main));
  EXPECT_EQ(f.main.pos(), QPoint(0, 0));
  EXPECT_EQ(QPoint(p.window.leftTwips, p.window.topTwips), QPoint(1700, 1800));
}

TEST(DockingWindow, MinimisingGoesThroughTheModelAndThePlayerRestoresIt) {
  QApplication app(argc, argv);
  Fixture f;
  Form1Controller controller(f.program, f.main);
  QTest::mouseClick(f.main.control(QStringLiteral("cmdMinimizar")), Qt::LeftButton);
  EXPECT_TRUE(f.program.form1.windowMinimized);
  f.main.refresh();
  EXPECT_TRUE(f.main.isMinimized());
  player::Form_DblClick(f.program);  // the player's dock restores the main window
  EXPECT_FALSE(f.program.form1.windowMinimized);
  f.main.refresh();
  EXPECT_FALSE(f.main.isMinimized());
  // Minimised and restored by the user: the model follows.
  f.main.showMinimized();
  EXPECT_TRUE(f.program.form1.windowMinimized);
  f.main.showNormal();
  EXPECT_FALSE(f.program.form1.windowMinimized);
}

TEST(DockingWindow, ScrollingListFourMovesNothingAndTakesTheFocus) {
  QApplication app(argc, argv);
  Fixture f;
  PlayerModel& p = player::window(f.program);
  p.window.visible = true;
  p.window.moveTo(5000, 4000);
  QAbstractItemView* list = f.list("ListBorrar");
  f.list("ListVip")->setFocus();
  list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(QPoint(p.window.leftTwips, p.window.topTwips), QPoint(5000, 4000));
  EXPECT_TRUE(list->hasFocus());
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

TEST(ListEventsWindow, RightPressLoadsThePlaylistWithoutMovingTheSelection) {
  QApplication app(argc, argv);
  Fixture f;
  QAbstractItemView* list = f.list("ListBorrar");
  f.program.form1.ListBorrar.listIndex = 2;
  f.main.refresh();
  const QRect row5 = list->visualRect(list->model()->index(5, 0));
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, row5.center());
  EXPECT_EQ(f.program.form1.ListBorrar.listIndex, 2);
  EXPECT_EQ(list->currentIndex().row(), 2);
  EXPECT_EQ(f.program.windows.get<ZoomModel>().ListFilesZoom.count(), 60);
  EXPECT_TRUE(f.engine().URL().isEmpty());

  // A left click selects the line in the model, then previews it (missing here).
  f.program.form1.TextDecode.visible = false;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row5.center());
  EXPECT_EQ(f.program.form1.ListBorrar.listIndex, 5);
  EXPECT_EQ(player::window(f.program).sFile, QStringLiteral("toma 5.wav"));
}

// A double click on list 3: the first click's click, then the double click,
// and nothing after it.
TEST(ListEventsWindow, ADoubleClickOnTheProjectListIsNotFollowedByAClick) {
  QApplication app(argc, argv);
  Fixture f;
  f.program.form1.ListProyectos.visible = true;
  f.program.form1.ListProyectos.setItems({QStringLiteral("1 --> C:\\P\\a.vip"), QStringLiteral("2 --> C:\\P\\b.vip")});
  f.main.refresh();
  QAbstractItemView* list = f.list("ListProyectos");
  QStringList handled;
  new ProjectListEvents(f.program, list, [&](const QString& name) { handled << name; }, [](const auto&) {});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.main, bw::test::kLoadedMachineMs));
  const QRect row = list->visualRect(list->model()->index(1, 0));
  test::doubleClick(list->viewport(), row.center());
  EXPECT_EQ(handled, (QStringList{QStringLiteral("ListProyectos"), QStringLiteral("ListProyectos.DblClick")}));
  EXPECT_EQ(f.program.form1.ListProyectos.listIndex, 1);
  // The next click is a click again.
  handled.clear();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(handled, QStringList{QStringLiteral("ListProyectos")});
}

}  // namespace
}  // namespace bw

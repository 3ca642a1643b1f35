// The playlist and zoomed-list windows in process (offscreen): they follow
// their models, lay themselves out after a resize, take drops and clicks, and
// closing one ends its window.
#include "analysis/listclicks.h"
#include "audio/listaszoomwindow.h"
#include "audio/listwindows.h"
#include "audio/zoomwindow.h"
#include "model/player.h"
#include "model/reset.h"
#include "support/fakeprogram.h"
#include "support/sandbox.h"
#include "support/windowmanager.h"
#include "skin/slider.h"
#include "support/waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace bw {
namespace {

// This fixture builds a C: sandbox holding a 4-byte Voz.wav, loads the player window and creates
// the list views. Only the third service is provided, and it records what the listas window
// decodes.
struct Windows : test::FakeProgram {
  Windows() {
    sb.writeFile(QStringLiteral("C:\\Takes\\Voz.wav"), "RIFF");
    player::window(program);  // start-up: the playlist loads hidden
    views = std::make_unique<ListWindows>(program, ListWindowServices{
                                                       {},
                                                       {},
                                                       [this](Program& p, int i) {
                                                         decoded << i;
                                                         // Decoding is copied at the moment of the call. That
                                                         // way the test can tell it was set while decoding
                                                         // ran, even though it is cleared afterwards.
                                                         decodingSeen = p.form1.Decoding;
                                                       }});
  }
  ZoomModel& zoom() { return program.windows.get<ZoomModel>(); }
  ListasZoomModel& listas() { return program.windows.get<ListasZoomModel>(); }
  // follow() runs first so that a view exists for the current model before it is dereferenced.
  ZoomWindow& zw() {
    views->follow();
    return *views->zoomWindow();
  }
  // Lets queued layouts and refreshes run.
  static void settle() {
    // Five passes let events posted by other events run as well.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  void showZoom() {
    zoom().window.visible = true;
    zw().refresh();
    settle();
  }
  // The size is read after settling, so it reflects any minimums the window applies, not the size
  // that was asked for.
  QSize sizeAfterResizeTo(audio::ListWindowBase& w, QSize to) {
    w.resize(to);
    settle();
    return w.size();
  }

  test::DriveSandbox sb{QStringLiteral("C")};
  std::unique_ptr<ListWindows> views;
  QList<int> decoded;
  bool decodingSeen = false;
};

TEST(ZoomWindow, FollowsItsModelAndKeepsTheHelpBoxUntilTheUserResizes) {
  Windows f;
  ASSERT_NE(f.views->zoomWindow(), nullptr);
  EXPECT_FALSE(f.zw().isVisible());
  f.showZoom();
  EXPECT_TRUE(f.zw().isVisible());
  EXPECT_TRUE(f.zw().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(f.zw().windowTitle(), QStringLiteral("  Play List... redimensionable"));
  // 447 × 262 is also the minimum size that the layout test below clamps to.
  EXPECT_EQ(f.zw().size(), QSize(447, 262));
  EXPECT_TRUE(f.zoom().TextInfo.visible);
  EXPECT_TRUE(f.zw().control(QStringLiteral("TextInfo"))->isVisible());
  // The help box stays up until the user's first resize, which hides it in both the model and the
  // widget.
  f.sizeAfterResizeTo(f.zw(), QSize(600, 400));
  EXPECT_FALSE(f.zoom().TextInfo.visible);
  EXPECT_FALSE(f.zw().control(QStringLiteral("TextInfo"))->isVisible());
}

TEST(ZoomWindow, LayoutAtAFewSizes) {
  struct Case {
    QSize asked, got;
  };
  const Case cases[] = {
      {{600, 400}, {600, 400}},
      {{300, 400}, {447, 400}},  // too narrow: the minimum width
      {{600, 200}, {600, 262}},  // too low: 4440 twips of window
      {{100, 100}, {447, 262}},
  };
  Windows f;
  f.showZoom();
  for (const Case& c : cases) {
    EXPECT_EQ(f.sizeAfterResizeTo(f.zw(), c.asked), c.got) << c.asked.width() << "x" << c.asked.height();
    const QRect list = f.zw().control(QStringLiteral("ListFilesZoom"))->geometry();
    // The list is inset 5 pixels at the sides and leaves 90 pixels for the header and controls.
    // For 600 × 400 that gives QRect(5, 35, 590, 310), with Play at y 360, SliderTime at 385 and
    // PlayerMaster at 380.
    EXPECT_EQ(list, QRect(5, 35, c.got.width() - 10, c.got.height() - 90));
    const int h = list.height();
    EXPECT_EQ(f.zw().control(QStringLiteral("Play"))->y(), h + 50);
    EXPECT_EQ(f.zw().control(QStringLiteral("SliderTime"))->y(), h + 75);
    EXPECT_EQ(f.zw().control(QStringLiteral("PlayerMaster"))->y(), h + 70);
  }
}

// Files dragged from the file manager join the playlist, dropped on the list
// or on the help box that lies over it and says they can be dragged there:
// the drop goes to the widget under the pointer.
TEST(ZoomWindow, DroppedFileUrlsJoinThePlaylist) {
  for (const char* target : {"ListFilesZoom", "TextInfo"}) {
    SCOPED_TRACE(target);
    Windows f;
    f.showZoom();
    ASSERT_TRUE(f.zoom().TextInfo.visible);
    QWidget* control = f.zw().control(QLatin1String(target));
    ASSERT_TRUE(control && control->isVisible());
    // Both targets are scroll areas, so the widget under the pointer has to be their viewport, not
    // the area itself.
    auto* area = qobject_cast<QAbstractScrollArea*>(control);
    ASSERT_TRUE(area);
    // Where the user lets go: the middle of the help box; a corner of the
    // list that the help box leaves free.
    const QPoint inWindow =
        control->mapTo(&f.zw(), target == std::string("TextInfo") ? control->rect().center() : QPoint(6, 6));
    // childAt finds the widget that would really receive the drop. For TextInfo that is its own
    // viewport, lying over the list.
    QWidget* under = f.zw().childAt(inWindow);
    EXPECT_EQ(under, area->viewport());
    ASSERT_TRUE(under);
    const QPoint at = under->mapFrom(&f.zw(), inWindow);
    QMimeData mime;
    // One URL is an existing WAV and the other is a .txt file that does not exist. Only the WAV
    // may join.
    mime.setUrls({QUrl::fromLocalFile(f.sb.host(QStringLiteral("C:\\Takes\\Voz.wav"))),
                  QUrl::fromLocalFile(f.sb.host(QStringLiteral("C:\\Takes\\nada.txt")))});
    EXPECT_TRUE(under->acceptDrops());
    // Enter, move and drop are sent in the order of a real drag, and each one must be accepted.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(under, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(under, &move);
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(under, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The model holds the WAV followed by a separator line, and the .txt file is left out.
    EXPECT_EQ(f.zoom().ListFilesZoom.items(),
              (QStringList{QStringLiteral("C:\\Takes\\Voz.wav"),
                           QStringLiteral("-------------------------------------------------------")}));
    f.settle();
    auto* list = qobject_cast<QListView*>(f.zw().control(QStringLiteral("ListFilesZoom")));
    EXPECT_EQ(list->model()->rowCount(), 2);
    // The file count leaves out the separator, so the label says 1 even though the list view shows
    // 2 rows.
    EXPECT_EQ(static_cast<QLabel*>(f.zw().control(QStringLiteral("Files")))->text(),
              QStringLiteral("1 archivos de audio"));
    EXPECT_FALSE(f.zoom().TextInfo.visible);
    EXPECT_FALSE(f.zw().control(QStringLiteral("TextInfo"))->isVisible());
  }
}

TEST(ZoomWindow, ClicksOnTheListLoadAndStop) {
  Windows f;
  f.showZoom();
  f.zoom().ListFilesZoom.setItems({QStringLiteral("C:\\Takes\\Voz.wav")});
  f.zw().refresh();
  auto* list = qobject_cast<QListView*>(f.zw().control(QStringLiteral("ListFilesZoom")));
  EXPECT_EQ(list->toolTip(), f.zoom().ListFilesZoom.toolTip);
  const QPoint row = list->visualRect(list->model()->index(0, 0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
  EXPECT_EQ(f.zoom().ListFilesZoom.listIndex, 0);
  EXPECT_EQ(mediaEngine(f.program).URL(), QStringLiteral("C:\\Takes\\Voz.wav"));
  // A right click on the same row unloads the engine and shows Play again.
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, row);
  EXPECT_TRUE(mediaEngine(f.program).URL().isEmpty());
  EXPECT_TRUE(f.zoom().Play.visible);
}

// The playlist's volume slider keeps the value the user leaves it at, whether
// the track was clicked or the thumb dragged, and the player's volume follows.
TEST(ZoomWindow, TheVolumeStaysWhereTheUserLeavesIt) {
  struct Case {
    const char* what;
    bool onThumb;
    int by;  // pixels from the press
  };
  // One case clicks the track 15 pixels from the right end without moving; the other presses the
  // middle of the thumb and drags 25 pixels right. Both must raise the value above 40.
  for (const Case c : {Case{"clicked track", false, 0}, Case{"dragged thumb", true, 25}}) {
    SCOPED_TRACE(c.what);
    Windows f;
    f.showZoom();
    // The wait makes sure the window is mapped, so the synthetic mouse events reach the slider.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.zw(), bw::test::kLoadedMachineMs));
    auto* slider = qobject_cast<skin::Slider*>(f.zw().control(QStringLiteral("SliderVol")));
    ASSERT_NE(slider, nullptr);
    ASSERT_EQ(slider->value(), 40);
    // thumbPosition() plus half the bar's width is the middle of the thumb.
    const int half = slider->bar().width() / 2;
    const QPoint press(c.onThumb ? slider->thumbPosition() + half : slider->width() - 15, slider->height() / 2);
    test::drag(slider, press, QPoint(c.by, 0));
    const int left = slider->thumbPosition();
    const int value = slider->value();
    EXPECT_GT(value, 40);
    // A refresh from the model must not move the thumb back, which shows that the model kept the
    // value the user set.
    f.zw().refresh();
    EXPECT_EQ(slider->thumbPosition(), left);
    EXPECT_EQ(f.zoom().SliderVol.value, value);
    EXPECT_EQ(player::window(f.program).SliderVol.value, value);
    EXPECT_EQ(f.program.volume, value);
  }
}

// A playlist made again (closed, then opened by a right click on a list of
// the main window) shows the volume the program plays at, not 0.
TEST(ZoomWindow, AWindowMadeAgainShowsTheVolumeThePlayerPlaysAt) {
  // Each volume gets its own fixture, so nothing carries over from the previous round.
  for (const int volume : {40, 62, 90}) {
    SCOPED_TRACE(volume);
    Windows f;
    f.showZoom();
    player::Vol(f.program, volume);
    f.zw().refresh();
    auto* slider = qobject_cast<skin::Slider*>(f.zw().control(QStringLiteral("SliderVol")));
    ASSERT_NE(slider, nullptr);
    ASSERT_EQ(slider->value(), volume);
    const int thumb = slider->thumbPosition();
    // Closing the window unloads ZoomModel, so the next view has to be built from a new model.
    f.zw().close();
    f.settle();
    ASSERT_FALSE(f.program.windows.isLoaded<ZoomModel>());

    f.program.form1.ListUtilizados.setItems({QStringLiteral("1 --> C:\\P\\uno.vip"), QStringLiteral("C:\\Takes\\Voz.wav")});
    // This call reopens the playlist, and window.visible confirms it.
    analysis::ListUtilizados_MouseDown(f.program, 2, 0);
    ASSERT_TRUE(f.zoom().window.visible);
    f.zw().refresh();
    f.settle();
    // The slider is looked up again because the old view was destroyed along with its widgets.
    slider = qobject_cast<skin::Slider*>(f.zw().control(QStringLiteral("SliderVol")));
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->isVisible());
    EXPECT_EQ(slider->value(), volume);
    // The same thumb position as before closing shows that the new slider was set from
    // program.volume, not from 0.
    EXPECT_EQ(slider->thumbPosition(), thumb);
    EXPECT_EQ(f.program.volume, volume);
  }
}

TEST(ZoomWindow, ClosingEndsThePlaylistAndItsView) {
  Windows f;
  f.showZoom();
  f.zoom().ListFilesZoom.setItems({QStringLiteral("C:\\a.wav")});
  f.zw().close();
  f.settle();
  EXPECT_FALSE(f.program.windows.isLoaded<ZoomModel>());
  EXPECT_EQ(f.views->zoomWindow(), nullptr);
  // The next use starts it afresh.
  EXPECT_EQ(f.zoom().ListFilesZoom.count(), 0);
  f.views->follow();
  EXPECT_NE(f.views->zoomWindow(), nullptr);
}

TEST(ZoomWindow, AResetDropsTheView) {
  Windows f;
  f.showZoom();
  QPointer<ZoomWindow> view = &f.zw();
  // The reset only drops the view once follow() sees the models gone. That view is deleted later,
  // so the posted deferred deletes are sent to let the QPointer become null.
  unloadAudioWindows(f.program, true);
  f.views->follow();
  f.settle();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(view.isNull());
}

TEST(ListasZoomWindow, LayoutClicksAndDoubleClickDecode) {
  Windows f;
  f.program.form1.ListProyectos.setItems({QStringLiteral("1 --> C:\\P\\uno.vip"), QStringLiteral("2 --> C:\\P\\dos.vip")});
  ListasZoomModel& m = f.listas();
  // The caption becomes the window title.
  m.Tag = QStringLiteral("3");
  m.caption = QStringLiteral("Lista 3");
  m.ListZoom.setItems(f.program.form1.ListProyectos.items());
  m.window.visible = true;
  f.views->follow();
  ListasZoomWindow& w = *f.views->listasZoomWindow();
  w.refresh();
  f.settle();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Lista 3"));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  // The minimum is 406 × 262. The list leaves 55 pixels below its top and the checkbox sits 15
  // pixels from the bottom, so 700 × 500 gives QRect(5, 35, 690, 445) with the checkbox at y 485.
  for (const auto& [asked, got] : {std::pair{QSize(300, 100), QSize(406, 262)}, std::pair{QSize(700, 500), QSize(700, 500)}}) {
    EXPECT_EQ(f.sizeAfterResizeTo(w, asked), got);
    EXPECT_EQ(w.control(QStringLiteral("ListZoom"))->geometry(), QRect(5, 35, got.width() - 10, got.height() - 55));
    EXPECT_EQ(w.control(QStringLiteral("CheckToolTips"))->y(), got.height() - 15);
  }

  auto* list = qobject_cast<QListView*>(w.control(QStringLiteral("ListZoom")));
  // Row 1 is the project line "2 --> C:\P\dos.vip".
  const QPoint row = list->visualRect(list->model()->index(1, 0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
  EXPECT_TRUE(m.ImageIcono.visible);  // a project line
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
  // A double click decodes row 1 exactly once, with Decoding set during the call and cleared
  // afterwards.
  EXPECT_EQ(f.decoded, QList<int>{1});
  EXPECT_TRUE(f.decodingSeen);
  EXPECT_FALSE(f.program.form1.Decoding);

  // Closing unloads the listas model, just as closing the playlist does.
  w.close();
  f.settle();
  EXPECT_FALSE(f.program.windows.isLoaded<ListasZoomModel>());
}

}  // namespace
}  // namespace bw

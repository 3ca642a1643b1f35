#include "skin/pointer.h"
#include "skin/slider.h"
#include "skintest.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace bw::skin {
namespace {

using test::qtApp;
using test::solid;

// A horizontal slider as the player's: track 200 pixels, thumb 9 pixels,
// min 0, Max 100.
class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApp();
    setPointerProbe([this]() -> QWidget* { return &slider; });
    slider.setPosition(1);
    slider.resize(200, 11);
    host.show();
  }
  void TearDown() override { setPointerProbe({}); }

  void send(QEvent::Type type, Qt::MouseButton b, double x, Qt::MouseButtons held = Qt::NoButton) {
    const QPointF at(x, 5);
    QMouseEvent e(type, at, slider.mapToGlobal(at), b, held, {});
    QApplication::sendEvent(&slider, &e);
  }
  void click(double x, Qt::MouseButton b = Qt::LeftButton) {
    send(QEvent::MouseButtonPress, b, x, b);
    send(QEvent::MouseButtonRelease, b, x);
  }

  QWidget host;
  Slider slider{&host};
  QSignalSpy changes{&slider, &Slider::Change};
};

TEST_F(SliderTest, ValueAndThumbPositionRoundHalfToEven) {
  slider.setValue(50);
  EXPECT_EQ(slider.thumbPosition(), 96);  // nearest(95.5)
  slider.setValue(0);
  EXPECT_EQ(slider.thumbPosition(), 0);
  slider.setValue(100);
  EXPECT_EQ(slider.thumbPosition(), 191);
  EXPECT_EQ(changes.count(), 0);  // assignments raise no Change
}

// A click on the track away from the thumb puts the thumb's centre on the
// click; the release derives Value from where the thumb lies.
TEST_F(SliderTest, ClicksOnTheTrack) {
  struct Case { int start; double x; int thumb; int value; };
  const Case cases[] = {
      {100, 0, 0, 0},      // left end
      {100, 2, 0, 0},      // nearest(4.5) = 4, nearest(-0.5) = 0
      {100, 50, 46, 24},   // nearest(45.5) = 46
      {0, 100, 96, 50},
      {0, 195, 189, 99},   // the release snaps the thumb to the value
      {0, 196, 191, 100},  // the thumb stays on the track ...
      {0, 199, 191, 100},  // ... so the right end gives Max, not 101
  };
  for (const Case& c : cases) {
    slider.setValue(c.start);
    changes.clear();
    click(c.x);
    EXPECT_EQ(slider.thumbPosition(), c.thumb) << "x " << c.x;
    EXPECT_EQ(slider.value(), c.value) << "x " << c.x;
    EXPECT_EQ(changes.count(), 1) << "x " << c.x;
    EXPECT_EQ(changes.takeFirst().at(0).toInt(), c.value);
  }
}

TEST_F(SliderTest, DraggingTheThumbRaisesChangeOnEveryMove) {
  struct Step { double x; int value; };
  const Step steps[] = {{100, 50}, {250, 100}, {-20, 0}, {60, 29}};
  slider.setValue(0);
  send(QEvent::MouseButtonPress, Qt::LeftButton, 4, Qt::LeftButton);  // on the thumb
  EXPECT_TRUE(slider.thumbHeld());
  for (const Step& s : steps) {
    send(QEvent::MouseMove, Qt::NoButton, s.x, Qt::LeftButton);
    EXPECT_EQ(slider.value(), s.value) << "x " << s.x;
  }
  slider.setValue(80);  // ignored while the thumb is held
  EXPECT_EQ(slider.value(), 29);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, 60);
  EXPECT_EQ(changes.count(), 4);  // a release that ends a drag raises none
  EXPECT_FALSE(slider.thumbHeld());
  EXPECT_EQ(slider.value(), 29);
  EXPECT_EQ(slider.thumbPosition(), 55);  // snapped to the value: nearest(0.29 x 191)
}

TEST_F(SliderTest, LargeChangeStepsAndIgnoresStepsOutOfRange) {
  slider.setLargeChange(10);
  slider.setValue(95);
  click(20);  // left of the thumb
  EXPECT_EQ(slider.value(), 85);
  click(199);  // right of it: 95 + 10 is out of range
  click(199);
  EXPECT_EQ(slider.value(), 95);
  EXPECT_EQ(changes.count(), 3);

  slider.setLargeChange(100);  // not below Max: ignored
  EXPECT_EQ(slider.largeChange(), 10);
}

TEST_F(SliderTest, ARightClickRaisesNoMouseDownButItsReleaseChanges) {
  QSignalSpy downs(&slider, &Slider::MouseDown);
  QSignalSpy ups(&slider, &Slider::MouseUp);
  slider.setValue(30);
  click(150, Qt::RightButton);
  EXPECT_EQ(downs.count(), 0);
  EXPECT_EQ(ups.count(), 1);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(slider.value(), 30);
}

TEST_F(SliderTest, RangeChangesCarryTheValueWithoutChange) {
  slider.setValue(70);
  slider.setMaximum(50);
  EXPECT_EQ(slider.value(), 50);
  slider.setMinimum(60);
  EXPECT_EQ(slider.value(), 60);
  slider.setValue(61);  // above Max 50: ignored
  EXPECT_EQ(slider.value(), 60);
  EXPECT_EQ(changes.count(), 0);
}

TEST_F(SliderTest, ARangeWithoutRoomLeavesTheValue) {
  slider.setValue(40);
  slider.resize(9, 11);  // track as wide as the thumb
  click(2);
  EXPECT_EQ(slider.value(), 40);
  slider.resize(200, 11);
  slider.setMinimum(40);
  slider.setMaximum(40);  // Max = min
  click(150);
  EXPECT_EQ(slider.value(), 40);
}

TEST_F(SliderTest, SettingPositionExchangesWidthAndHeightEveryTime) {
  const QSize before = slider.size();
  slider.setPosition(1);
  EXPECT_EQ(slider.size(), before.transposed());
  slider.setPosition(1);
  EXPECT_EQ(slider.size(), before);
}

TEST_F(SliderTest, DrawsProgressUpToTheThumbAndTheThumbsStates) {
  slider.setPictureBack(solid(200, 11, Qt::black));
  slider.setPictureProgress(solid(200, 11, QColor(0, 200, 200)));
  slider.setBar(solid(9, 11, Qt::white));
  slider.setBarOver(solid(9, 11, QColor(255, 160, 0)));
  slider.setValue(50);  // thumb at 96
  const auto at = [&](int x) { return test::shown(slider, QPoint(x, 5)); };
  EXPECT_EQ(at(95), 0xFF00C8C8u);
  EXPECT_EQ(at(100), 0xFFFFFFFFu);
  EXPECT_EQ(at(110), 0xFF000000u);
  send(QEvent::MouseMove, Qt::NoButton, 150);  // pointer over: BarOver
  EXPECT_EQ(at(100), 0xFFFFA000u);
}

// The progress picture fills the track exactly up to the thumb: at the start
// of the track nothing of it shows, one step on a pixel or so.
TEST_F(SliderTest, ProgressEndsAtTheThumbFromTheStartOfTheTrack) {
  slider.setPictureBack(solid(200, 11, Qt::black));
  slider.setPictureProgress(solid(200, 11, QColor(0, 200, 200)));
  slider.setBar(solid(9, 11, Qt::white));
  struct Case { int value; int thumb; };
  for (const Case c : {Case{0, 0}, Case{1, 2}, Case{100, 191}}) {
    slider.setValue(c.value);
    ASSERT_EQ(slider.thumbPosition(), c.thumb);
    const QImage shown = slider.grab().toImage();
    int filled = 0;
    for (int x = 0; x < shown.width(); ++x)
      if ((shown.pixel(x, 5) | 0xFF000000u) == 0xFF00C8C8u) ++filled;
    EXPECT_EQ(filled, c.thumb) << "value " << c.value;
    EXPECT_EQ(shown.pixel(199, 5) | 0xFF000000u, c.value == 100 ? 0xFFFFFFFFu : 0xFF000000u) << "value " << c.value;
  }
}

TEST(SliderPictures, ABarOnAFreshSliderServesEveryThumbState) {
  qtApp();
  Slider s;
  s.setBar(solid(9, 11, Qt::white));
  EXPECT_EQ(s.barDown().toImage(), s.bar().toImage());
  EXPECT_EQ(s.barOver().toImage(), s.bar().toImage());
  s.setBarOver(solid(9, 11, Qt::red));
  s.setBar(solid(9, 11, Qt::blue));
  EXPECT_EQ(s.barOver().toImage().pixel(0, 0), QColor(Qt::red).rgb());
}

TEST(SliderProperties, StoreOnlyWhatDiffersFromTheDefaults) {
  qtApp();
  Slider s;
  s.load({{QStringLiteral("Max"), 90}, {QStringLiteral("Value"), 40}, {QStringLiteral("Position"), 1}});
  EXPECT_EQ(s.maximum(), 90);
  EXPECT_EQ(s.value(), 40);
  EXPECT_EQ(s.size(), QSize(80, 7));  // loading Position exchanged the new control's 7 x 80
  const QVariantMap saved = s.save();
  EXPECT_EQ(saved.value(QStringLiteral("Max")).toInt(), 90);
  EXPECT_FALSE(saved.contains(QStringLiteral("Min")));
  EXPECT_FALSE(saved.contains(QStringLiteral("BackColor")));
}

}  // namespace
}  // namespace bw::skin

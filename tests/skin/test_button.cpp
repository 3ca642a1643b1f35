/*
 * Drives a skinned Button through Qt mouse events and checks its signals and the colour it paints.
 * The pointer probe is replaced for each test, so hover comes from a flag the test sets rather
 * than from the real cursor. Leaving is seen only by the button's hover timer, so leave() waits
 * for MouseOut. Each state's picture is a solid colour, so one grabbed pixel tells which picture
 * is showing. Further tests cover picture fallback, placement by PictureAlign, the mask colour,
 * and which properties save() writes.
 */
#include "skin/button.h"
#include "skin/olecolor.h"
#include "skin/pointer.h"
#include "skintest.h"
#include "support/waits.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace bw::skin {
namespace {

using test::qtApp;
using test::shown;
using test::solid;

constexpr QRgb kBack = 0xFF000000;  // ButtonColor black
constexpr QRgb kNormal = 0xFFFF0000, kOver = 0xFF00FF00, kDown = 0xFF0000FF, kDisabled = 0xFF808080;

// A 40 x 30 button with one solid 20 x 10 picture per state; the pointer is
// over it whenever `pointerInside` says so.
class ButtonTest : public ::testing::Test {
 protected:
  // Ensures the shared application object exists before any widget is built.
  void SetUp() override {
    qtApp();
    // The probe captures this fixture, so TearDown must clear it before the fixture is destroyed.
    setPointerProbe([this]() -> QWidget* { return pointerInside ? &button : nullptr; });
    button.resize(40, 30);
    // Colour 0 gives the black kBack background, which is what shows wherever no picture is drawn.
    button.setButtonColor(0);
    button.setPictures(solid(20, 10, kNormal), solid(20, 10, kOver), solid(20, 10, kDown), solid(20, 10, kDisabled));
    host.show();
  }
  void TearDown() override { setPointerProbe({}); }

  // Press and release events pass no held buttons unless asked; the global point comes from the
  // button's own mapping, so both positions agree.
  void send(QEvent::Type type, Qt::MouseButton b, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
    QMouseEvent e(type, QPointF(at), QPointF(button.mapToGlobal(at)), b, held, {});
    QApplication::sendEvent(&button, &e);
  }
  void moveTo(QPoint at, Qt::MouseButtons held = Qt::NoButton) {
    // Set before the event so the probe and the move agree. For example, {60, 5} lies outside the
    // 40 x 30 rect, so the probe then reports nothing under the pointer.
    pointerInside = button.rect().contains(at);
    send(QEvent::MouseMove, Qt::NoButton, at, held);
  }
  void leave() {
    pointerInside = false;
    // The 10 ms hover timer notices; on a loaded machine it may take longer.
    const qsizetype before = outs.count();
    // A fatal failure here only ends this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outs.count() > before; }, bw::test::kLoadedMachineMs))
        << "the hover timer did not notice the pointer leaving";
  }
  // The middle point is covered by the 20 x 10 picture, so its colour names the current state.
  QRgb face() { return shown(button, QPoint(20, 15)); }

  // Declared before the button so it is destroyed after it, which removes the child from its
  // parent first.
  QWidget host;
  Button button{&host};
  bool pointerInside = false;
  // The spies are declared after the button, so they connect to an already constructed object.
  QSignalSpy clicks{&button, &Button::Click};
  QSignalSpy downs{&button, &Button::MouseDown};
  QSignalSpy ups{&button, &Button::MouseUp};
  QSignalSpy ins{&button, &Button::MouseIn};
  QSignalSpy outs{&button, &Button::MouseOut};
};

TEST_F(ButtonTest, HoverShowsThePointerOverPictureUntilThePointerLeaves) {
  EXPECT_EQ(face(), kNormal);
  moveTo({5, 5});
  // A second move while already inside must not raise MouseIn again.
  moveTo({6, 6});
  EXPECT_EQ(ins.count(), 1);
  EXPECT_EQ(face(), kOver);
  ASSERT_NO_FATAL_FAILURE(leave());
  EXPECT_EQ(outs.count(), 1);
  EXPECT_EQ(face(), kNormal);
}

TEST_F(ButtonTest, PressAndReleaseInsideClicksOnce) {
  moveTo({5, 5});
  send(QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
  EXPECT_EQ(face(), kDown);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5});
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(downs.count(), 1);
  EXPECT_EQ(ups.count(), 1);
  // A release does not end the hover; only the timer does, after the probe stops reporting the
  // button.
  EXPECT_EQ(face(), kOver);  // the hover stays until the timer sees the pointer elsewhere
}

TEST_F(ButtonTest, AReleaseOutsideDoesNotClick) {
  moveTo({5, 5});
  send(QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
  // The left button stays held while the pointer moves outside, as in a real drag.
  moveTo({60, 5}, Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(leave());
  EXPECT_EQ(outs.count(), 1);
  EXPECT_EQ(face(), kNormal);  // pressed outside: the unpressed look
  send(QEvent::MouseButtonRelease, Qt::LeftButton, {60, 5});
  EXPECT_EQ(clicks.count(), 0);
  // MouseUp fires even though no Click does.
  EXPECT_EQ(ups.count(), 1);
  EXPECT_EQ(face(), kNormal);
}

TEST_F(ButtonTest, ComingBackDuringThePressShowsItPressedAgainAndClicks) {
  moveTo({5, 5});
  send(QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
  moveTo({60, 5}, Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(leave());
  moveTo({7, 7}, Qt::LeftButton);
  // The return counts as a second MouseIn.
  EXPECT_EQ(ins.count(), 2);
  EXPECT_EQ(face(), kDown);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, {7, 7});
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ButtonTest, TheEdgesOfTheControlCountAsInsideOnlyBelowItsSize) {
  // For a 40 x 30 button, x 39 and y 29 are inside, so the first pair clicks. x 40 is outside, so
  // the second release does not.
  send(QEvent::MouseButtonPress, Qt::LeftButton, {39, 29});
  send(QEvent::MouseButtonRelease, Qt::LeftButton, {39, 29});
  send(QEvent::MouseButtonPress, Qt::LeftButton, {39, 29});
  send(QEvent::MouseButtonRelease, Qt::LeftButton, {40, 29});
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ButtonTest, ARightClickNeitherPressesNorClicks) {
  send(QEvent::MouseButtonPress, Qt::RightButton, {5, 5});
  EXPECT_EQ(face(), kNormal);
  send(QEvent::MouseButtonRelease, Qt::RightButton, {5, 5});
  EXPECT_EQ(downs.count(), 1);
  EXPECT_EQ(ups.count(), 1);
  EXPECT_EQ(clicks.count(), 0);
  // The first argument of the first MouseDown carries the button that was pressed.
  EXPECT_EQ(downs.at(0).at(0).toInt(), 2);
}

TEST_F(ButtonTest, ADoubleClickClicksTwice) {
  send(QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
  send(QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5});
  // Qt sends a double-click event in place of the second press, and it must act as a press.
  send(QEvent::MouseButtonDblClick, Qt::LeftButton, {5, 5});
  EXPECT_EQ(face(), kDown);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5});
  EXPECT_EQ(downs.count(), 2);
  EXPECT_EQ(clicks.count(), 2);
  EXPECT_EQ(ups.count(), 2);
}

TEST_F(ButtonTest, SelectedShowsTheDisabledLookExceptWhilePressed) {
  button.setSelected(true);
  EXPECT_EQ(face(), kDisabled);
  moveTo({5, 5});
  EXPECT_EQ(face(), kDisabled);
  send(QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
  EXPECT_EQ(face(), kDown);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5});
  EXPECT_EQ(clicks.count(), 1);
}

// Which picture each state shows, for buttons stored with some pictures
// missing, for new buttons and for Style 0.
struct FallbackCase {
  const char* what;
  // When fresh is set, the button is configured through setters instead of load(), and the stored
  // fields are ignored.
  bool fresh;                    // a new button (empty pictures); else loaded from the store
  int style;                     // stored "Style"
  QRgb normalPic, overPic, downPic;  // stored pictures, 0 = none stored
  QRgb normal, over, down;       // what the states show
};

class ButtonPictures : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(ButtonPictures, FallBackAsStored) {
  qtApp();
  const FallbackCase& c = GetParam();
  bool inside = false;
  QWidget host;
  Button b(&host);
  setPointerProbe([&]() -> QWidget* { return inside ? &b : nullptr; });
  b.resize(40, 30);
  if (c.fresh) {
    b.setButtonColor(0);
    b.setButtonStyle(1);
  } else {
    // A stored ButtonColor of 0 gives the black background that the expected kBack values rely on.
    QVariantMap stored{{QStringLiteral("ButtonColor"), 0u}};
    // A style of 0 leaves the key out, so the Style 0 case tests an absent Style.
    if (c.style) stored.insert(QStringLiteral("Style"), c.style);
    const std::pair<const char*, QRgb> pictures[] = {
        {"PictureNormal", c.normalPic}, {"PictureOver", c.overPic}, {"PictureDown", c.downPic}};
    // A colour of 0 stores no key at all, rather than an empty picture.
    for (const auto& [name, color] : pictures)
      if (color) stored.insert(QLatin1String(name), QVariant::fromValue(solid(20, 10, color)));
    b.load(stored);
  }
  host.show();
  const auto at = [&] { return shown(b, QPoint(20, 15)); };
  const auto send = [&](QEvent::Type t, Qt::MouseButton btn) {
    // The same button is passed as both the cause and the held set, so the move carries no
    // buttons.
    QMouseEvent e(t, QPointF(5, 5), QPointF(b.mapToGlobal(QPoint(5, 5))), btn, btn, {});
    QApplication::sendEvent(&b, &e);
  };
  EXPECT_EQ(at(), c.normal) << c.what;
  inside = true;
  send(QEvent::MouseMove, Qt::NoButton);
  EXPECT_EQ(at(), c.over) << c.what;
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_EQ(at(), c.down) << c.what;
  // The probe captures locals of this test, so it is cleared before they go out of scope.
  setPointerProbe({});
}

INSTANTIATE_TEST_SUITE_P(
    States, ButtonPictures,
    ::testing::Values(
        FallbackCase{"no PictureNormal stored: background, then over and down", false, 1, 0, kOver, kDown,
                     kBack, kOver, kDown},
        FallbackCase{"only PictureNormal stored: every state falls back to it", false, 1, kNormal, 0, 0,
                     kNormal, kNormal, kNormal},
        FallbackCase{"Style 0: the background alone", false, 0, kNormal, kOver, kDown, kBack, kBack, kBack},
        FallbackCase{"a new button holds empty pictures: nothing drawn", true, 1, 0, 0, 0, kBack, kBack, kBack}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ButtonPicture, CountsPicturesFrom74PixelsOnOnePixelWider) {
  // Each dimension of 74 or more gains one pixel: 85 stays below the limit, 74 becomes 75 and 145
  // becomes 146.
  EXPECT_EQ(Button::countedSize({85, 39}), QSize(86, 39));
  EXPECT_EQ(Button::countedSize({19, 18}), QSize(19, 18));
  EXPECT_EQ(Button::countedSize({73, 2}), QSize(73, 2));
  EXPECT_EQ(Button::countedSize({74, 145}), QSize(75, 146));
}

// Where a picture lands for each PictureAlign (the left and top edges of the
// drawn picture, found in the grabbed image).
TEST(ButtonPicture, IsPlacedByPictureAlign) {
  qtApp();
  // at is the expected top-left pixel of the drawn picture.
  struct Case { int align; QSize surface, picture; QPoint at; };
  const Case cases[] = {
      {0, {40, 30}, {11, 7}, {14, 11}},  // Int(29 / 2), Int(23 / 2)
      {1, {40, 30}, {11, 7}, {14, 3}},
      {2, {40, 30}, {11, 7}, {14, 19}},  // 30 - 7 - 4
      {3, {40, 30}, {11, 7}, {3, 11}},
      {4, {40, 30}, {11, 7}, {25, 11}},  // 40 - 11 - 4
      {4, {100, 50}, {85, 39}, {10, 5}}, // counted 86 wide
      {0, {86, 39}, {85, 39}, {0, 0}},
      {7, {40, 30}, {11, 7}, {0, 0}},
  };
  for (const Case& c : cases) {
    QWidget host;
    Button b(&host);
    b.resize(c.surface);
    b.setButtonColor(0);
    b.setPictures(solid(c.picture.width(), c.picture.height(), kNormal), {}, {}, {});
    b.setPictureAlign(c.align);
    const QImage img = b.grab().toImage();
    QPoint first(-1, -1);
    // Scans row by row and stops at the first matching pixel; for a solid rectangle this is its
    // top-left corner.
    for (int y = 0; y < img.height() && first.x() < 0; ++y)
      for (int x = 0; x < img.width(); ++x)
        if ((img.pixel(x, y) | 0xFF000000u) == kNormal) { first = {x, y}; break; }
    EXPECT_EQ(first, c.at) << "align " << c.align;
  }
}

TEST(ButtonPicture, TheMaskColourIsSeeThroughWhenAsked) {
  qtApp();
  QWidget host;
  Button b(&host);
  b.resize(20, 20);
  b.setButtonColor(toOle(0, 0, 255));
  QPixmap pic = solid(20, 20, QColor(255, 0, 255));
  {
    QPainter p(&pic);
    p.fillRect(5, 5, 10, 10, QColor(255, 0, 0));
  }
  b.setPictures(pic, {}, {}, {});
  b.setMaskColor(toOle(255, 0, 255));
  // Without UseMaskColor, the magenta border is drawn as it is.
  EXPECT_EQ(shown(b, {1, 1}), 0xFFFF00FFu);
  b.setUseMaskColor(true);
  // With the mask on, magenta lets the blue button colour through, while the red centre still
  // shows.
  EXPECT_EQ(shown(b, {1, 1}), 0xFF0000FFu);
  EXPECT_EQ(shown(b, {10, 10}), 0xFFFF0000u);
}

TEST(ButtonProperties, StoreOnlyWhatDiffersFromTheDefaults) {
  qtApp();
  QWidget host;
  Button b(&host);
  b.load({});
  // An empty load leaves every property at its default, so save() writes nothing.
  EXPECT_TRUE(b.save().isEmpty());
  EXPECT_EQ(b.buttonColor(), kButtonFace);
  EXPECT_FALSE(b.pictureNormal().has_value());  // nothing stored: no picture at all

  // reset() differs from an empty load: it sets empty pictures instead of leaving none.
  b.reset();
  EXPECT_TRUE(b.pictureNormal().has_value());  // reset: empty pictures
  EXPECT_TRUE(b.pictureNormal()->isNull());

  Button c(&host);
  c.load({{QStringLiteral("Style"), 1}, {QStringLiteral("Selected"), true}, {QStringLiteral("PictureAlign"), 3},
          {QStringLiteral("MousePointer"), 0x10063}});
  EXPECT_EQ(c.buttonStyle(), 1);
  EXPECT_TRUE(c.selected());
  // Of 0x10063 only the low 16 bits, 0x0063, are kept, which is 99.
  EXPECT_EQ(c.mousePointer(), 99);  // narrowed to 16 bits
  const QVariantMap s = c.save();
  EXPECT_EQ(s.value(QStringLiteral("PictureAlign")).toInt(), 3);
  EXPECT_EQ(s.value(QStringLiteral("MousePointer")).toInt(), 99);
  // UseMaskColor was never set and keeps its default, so save() leaves it out.
  EXPECT_FALSE(s.contains(QStringLiteral("UseMaskColor")));
}

}  // namespace
}  // namespace bw::skin

/*
 * Tests how windows are cut to the shape of a picture. Pictures are built from rows of characters,
 * and each is turned into a region by regionFromImage, which is checked pixel by pixel against the
 * key colour. makeFormTransparent is shown to set a widget's mask, including when the key is a
 * system colour. The tests then cover SkinnedWindow: it takes its size and flags from its skin and
 * is masked when shown. Presses on its background are reported, clicks and double clicks leave it
 * in place, and a drag past the drag distance moves it with the pointer until the release.
 */
#include "skin/art.h"
#include "skin/olecolor.h"
#include "skin/shaping.h"
#include "skintest.h"
#include "support/windowmanager.h"
#include "support/waits.h"

#include <QMouseEvent>
#include <cctype>
#include <functional>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace bw::skin {
namespace {

using test::qtApp;

// Builds a picture from rows of characters: 'k' key colour, anything else a
// colour of the shape.
QImage picture(const std::vector<const char*>& rows, QRgb key) {
  // The width comes from the first row, so every row must be at least that long. A row that is 'a'
  // gives one shape colour, and any other letter that is not 'k' gives a second one.
  const int w = int(strlen(rows[0]));
  QImage img(w, int(rows.size()), QImage::Format_RGB32);
  for (int y = 0; y < int(rows.size()); ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, rows[y][x] == 'k' ? key : (rows[y][x] == 'a' ? 0xFF202020 : 0xFFFE0000));
  return img;
}

// A QRegion's rectangles do not overlap, so summing their areas gives the number of pixels the
// region covers. qint64 keeps large regions from overflowing.
qint64 area(const QRegion& r) {
  qint64 a = 0;
  for (const QRect& rect : r) a += qint64(rect.width()) * rect.height();
  return a;
}

// The expected solidPixels of a case is the count of its non-'k' characters.
struct MaskCase {
  const char* what;
  std::vector<const char*> rows;
  QRgb key;
  qint64 solidPixels;
};

class RegionFromImage : public ::testing::TestWithParam<MaskCase> {};

TEST_P(RegionFromImage, HolesExactlyWhereTheKeyColourIs) {
  const MaskCase& c = GetParam();
  const QImage img = picture(c.rows, c.key);
  const QRegion region = regionFromImage(img, c.key);
  EXPECT_EQ(area(region), c.solidPixels);
  // The area alone could match with pixels in the wrong places, so each pixel is checked too.
  // OR-ing in 0xFF000000 makes only the RGB channels count, whatever the alpha of the key or the
  // pixel.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      EXPECT_EQ(region.contains(QPoint(x, y)), (img.pixel(x, y) | 0xFF000000u) != (c.key | 0xFF000000u))
          << c.what << " at " << x << "," << y;
  // An empty region's bounding rectangle is a null rectangle, which contains() does not accept, so
  // the empty case is allowed separately.
  EXPECT_TRUE(img.rect().contains(region.boundingRect()) || region.isEmpty());
}

// The case names contain spaces, so tests are named by index instead, giving case0 to case4. In
// the first case the rows hold 4 + 6 + 8 + 0 + 6 + 1 = 25 non-key pixels. The 'x' in the third row
// gets the second shape colour and must still count as solid.
INSTANTIATE_TEST_SUITE_P(
    Pictures, RegionFromImage,
    ::testing::Values(
        MaskCase{"rounded shape, near-key colour kept",
                 {"kkaaaakk", "kaaaaaak", "aaaxaaaa", "kkkkkkkk", "kaaakaaa", "kkkakkkk"}, kRed, 25},
        MaskCase{"a single pixel between key pixels", {"kkk", "kak", "kkk"}, kRed, 1},
        MaskCase{"runs that reach the right edge", {"kaa", "aaa", "kka"}, kBlue, 6},
        MaskCase{"no key colour: the whole picture", {"aaaa", "aaaa"}, kWhite, 8},
        MaskCase{"all key colour: nothing", {"kkkk", "kkkk"}, kWhite, 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A window whose image is a given picture.
class PictureWidget : public QWidget {
 public:
  // The widget is fixed to the image's size so that its mask and the drawn picture line up pixel
  // for pixel.
  explicit PictureWidget(QImage image) : image_(std::move(image)) { setFixedSize(image_.size()); }
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }
  QImage image_;
};

TEST(MakeFormTransparent, CutsTheWindowToItsNonKeyPixels) {
  qtApp();
  // The first row has two non-key pixels, the second has four and the third has none, giving the
  // expected area of 6.
  PictureWidget w(picture({"kaak", "aaaa", "kkkk"}, kRed));
  makeFormTransparent(w, toOle(255, 0, 0));
  EXPECT_EQ(area(w.mask()), 6);
  EXPECT_FALSE(w.mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(w.mask().contains(QPoint(1, 0)));
}

// The image is filled with the palette's current Button colour, and only pixel (2, 1) differs. A
// mask of exactly that one pixel shows that kButtonFace was resolved to the live palette colour.
TEST(MakeFormTransparent, KeysOnASystemColoursCurrentValue) {
  qtApp();
  const QColor face = QGuiApplication::palette().color(QPalette::Button);
  QImage img(4, 2, QImage::Format_RGB32);
  img.fill(face);
  img.setPixel(2, 1, 0xFF102030);
  PictureWidget w(img);
  makeFormTransparent(w, kButtonFace);
  EXPECT_EQ(area(w.mask()), 1);
  EXPECT_TRUE(w.mask().contains(QPoint(2, 1)));
}

TEST(SkinnedWindow, TakesItsSkinsSizeAndFlags) {
  qtApp();
  SkinnedWindow about(QStringLiteral("acerca"), toOle(255, 255, 255), {.topmost = true, .inTaskbar = false});
  EXPECT_EQ(about.size(), QSize(267, 150));
  EXPECT_TRUE(about.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(about.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // No task-bar button: a utility window to the window manager, yet not a Qt
  // tool window, which Qt would make transient for the whole program.
  EXPECT_FALSE(about.inTaskbar());
  // Masking the flags down to the window type checks that the type is plain Qt::Window and not
  // Qt::Tool, even though the window stays out of the task bar.
  EXPECT_EQ(about.windowFlags() & Qt::WindowType_Mask, Qt::Window);

  SkinnedWindow main(QStringLiteral("form1"), toOle(255, 0, 0), {});
  EXPECT_EQ(main.size(), QSize(800, 600));
  EXPECT_FALSE(main.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(main.windowFlags() & Qt::WindowType_Mask, Qt::Window);

  // Topmost can also be switched on after construction and must add the stay-on-top flag.
  main.setTopmost(true);
  EXPECT_TRUE(main.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(SkinnedWindow, IsCutWhenShownAndDraggedByItsBackground) {
  qtApp();
  SkinnedWindow w(QStringLiteral("player"), toOle(0, 0, 255), {.topmost = true, .inTaskbar = false});
  w.move(100, 100);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, bw::test::kLoadedMachineMs));
  // The shown window's mask must equal the region cut directly from its skin picture with kBlue as
  // the key.
  const QRegion expected = regionFromImage(skin::picture(QStringLiteral("player")).toImage(), kBlue);
  EXPECT_EQ(w.mask(), expected);
  EXPECT_FALSE(w.mask().contains(QPoint(w.width() - 1, 0)));

  int pressed = 0;
  QObject::connect(&w, &SkinnedWindow::backgroundPressed, [&](Qt::MouseButton) { ++pressed; });
  const QPoint start = w.mapToGlobal(QPoint(150, 100));
  // The press, move and release are sent straight to the widget. The move carries the left button
  // as held, so the window treats it as part of a drag.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(150, 100), QPointF(start), Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(&w, &press);
  QMouseEvent move(QEvent::MouseMove, QPointF(180, 90), QPointF(start + QPoint(30, -10)), Qt::NoButton,
                   Qt::LeftButton, {});
  QApplication::sendEvent(&w, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(180, 90), QPointF(start + QPoint(30, -10)),
                      Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(&w, &release);
  EXPECT_EQ(pressed, 1);
  // The pointer moved by (30, -10) in global coordinates, so the window moves from (100, 100) to
  // (130, 90). The press is reported once.
  EXPECT_EQ(w.pos(), QPoint(130, 90));
}

// Gestures on the background: clicks and double clicks reach the window and
// leave it where it stands; a drag moves it as far as the pointer moved.
struct Gesture {
  // Holds a readable name, the gesture to perform at a point on the window, the presses and double
  // clicks expected to be reported, and how far the window should end up from where it started.
  const char* what;
  std::function<void(QWidget*, QPoint)> act;
  int presses;
  int doubleClicks;
  QPoint movedBy;
};

class BackgroundGestures : public ::testing::TestWithParam<Gesture> {};

TEST_P(BackgroundGestures, ReachTheWindowAndOnlyADragMovesIt) {
  qtApp();
  const Gesture& g = GetParam();
  SkinnedWindow w(QStringLiteral("player"), toOle(0, 0, 255), {});
  w.move(100, 100);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, bw::test::kLoadedMachineMs));
  int presses = 0, doubles = 0;
  QObject::connect(&w, &SkinnedWindow::backgroundPressed, [&](Qt::MouseButton) { ++presses; });
  QObject::connect(&w, &SkinnedWindow::backgroundDoubleClicked, [&] { ++doubles; });
  // Every gesture starts at local point (150, 100), the same background point used in the drag
  // test above.
  g.act(&w, QPoint(150, 100));
  EXPECT_EQ(presses, g.presses);
  EXPECT_EQ(doubles, g.doubleClicks);
  EXPECT_EQ(w.pos(), QPoint(100, 100) + g.movedBy);
}

// "click with a tremble" moves the pointer by only (2, -1). That stays within the drag distance,
// so it must count as a click and leave the window in place, while the (40, 25) drag moves it by
// exactly that much.
INSTANTIATE_TEST_SUITE_P(
    SkinnedWindow, BackgroundGestures,
    ::testing::Values(
        Gesture{"click", [](QWidget* w, QPoint at) { QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, at); },
                1, 0, {}},
        Gesture{"double click", [](QWidget* w, QPoint at) { test::doubleClick(w, at); }, 1, 1, {}},
        Gesture{"click with a tremble", [](QWidget* w, QPoint at) { test::drag(w, at, QPoint(2, -1)); }, 1, 0, {}},
        Gesture{"drag", [](QWidget* w, QPoint at) { test::drag(w, at, QPoint(40, 25)); }, 1, 0, QPoint(40, 25)}),
    [](const auto& info) {
      // gtest accepts only letters, digits and underscores in test names, so for example "double
      // click" becomes "double_click".
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// Once the drag has started, the point pressed stays under the pointer, from
// the move that starts it (past the drag distance) to the release; after the
// release the window no longer follows.
TEST(SkinnedWindow, ADragKeepsThePressedPointUnderThePointer) {
  qtApp();
  SkinnedWindow w(QStringLiteral("form1"), toOle(255, 0, 0), {});
  w.move(0, 0);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, bw::test::kLoadedMachineMs));
  // The window starts at the origin, so after each move its position must equal the pointer's
  // offset from the press.
  const QPoint pressed = test::backgroundPoint(w);
  const QPoint g = w.mapToGlobal(pressed);
  test::Pointer pointer(&w);
  pointer.press(g);
  pointer.moveTo(g + QPoint(2, 1));  // within the drag distance: nothing moves
  EXPECT_EQ(w.pos(), QPoint(0, 0));
  // The offsets include a large jump and a move back to the left of the start, so the window must
  // follow absolute pointer positions rather than small steps.
  for (const QPoint by : {QPoint(30, 10), QPoint(500, 100), QPoint(380, 160), QPoint(-20, 5)}) {
    pointer.moveTo(g + by);
    EXPECT_EQ(w.pos(), by);
    EXPECT_EQ(w.mapFromGlobal(g + by), pressed);
  }
  pointer.release(g + QPoint(-20, 5));
  // This move happens after the release, so the window must stay at the last dragged position,
  // (-20, 5).
  pointer.moveTo(g + QPoint(200, 200));
  EXPECT_EQ(w.pos(), QPoint(-20, 5));
}

}  // namespace
}  // namespace bw::skin

/*
 * Checks the skin pictures and the skinned main window built from them. Every shaped-window
 * picture must have its listed size, and its key colour must lie only outside the shape: no
 * enclosed key pixels and no edge pixels blended toward the key. Button pictures are checked for
 * each state and size letter, along with named slider, indicator and image pictures. Form1Window,
 * built on a Program with default Ports, is checked for its size, flags and mask, for each control
 * lying inside the skin's shape, for the type and place of its controls, and for reporting clicks
 * and exit requests by name.
 */
#include "model/form1layout.h"
#include "mainwindow/form1window.h"
#include "skin/art.h"
#include "skin/button.h"
#include "skin/shaping.h"
#include "skintest.h"

#include <QCheckBox>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <deque>

namespace bw {
namespace {

using test::qtApp;

// Key-coloured pixels that cannot be reached from the picture's border
// through key-coloured pixels: holes inside the shape.
int keyPixelsInside(const QImage& img, QRgb key) {
  const int w = img.width(), h = img.height();
  // Pixels are marked in a flat array indexed by y * w + x. The size_t arithmetic keeps large
  // pictures from overflowing an int.
  std::vector<char> seen(size_t(w) * h, 0);
  std::deque<QPoint> todo;
  // Only RGB is compared; the alpha of the pixel and of the key is forced opaque.
  const auto isKey = [&](int x, int y) { return (img.pixel(x, y) | 0xFF000000u) == (key | 0xFF000000u); };
  const auto push = [&](int x, int y) {
    // A pixel is queued only if it lies in the picture, is key-coloured and has not been seen yet.
    // It is marked when queued, so each pixel enters the queue at most once.
    if (x < 0 || y < 0 || x >= w || y >= h || seen[size_t(y) * w + x] || !isKey(x, y)) return;
    seen[size_t(y) * w + x] = 1;
    todo.emplace_back(x, y);
  };
  // The fill is seeded from all four borders, so key colour that reaches any edge counts as
  // outside.
  for (int x = 0; x < w; ++x) { push(x, 0); push(x, h - 1); }
  for (int y = 0; y < h; ++y) { push(0, y); push(w - 1, y); }
  // Breadth-first fill through the four neighbours. Key pixels it never reaches are enclosed by
  // shape pixels and are counted as holes.
  while (!todo.empty()) {
    const QPoint p = todo.front();
    todo.pop_front();
    push(p.x() + 1, p.y()); push(p.x() - 1, p.y()); push(p.x(), p.y() + 1); push(p.x(), p.y() - 1);
  }
  int inside = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) inside += isKey(x, y) && !seen[size_t(y) * w + x];
  return inside;
}

// Edge pixels (next to the key colour) that are almost, but not exactly, the
// key colour: the key blended into an antialiased edge.
int nearKeyEdgePixels(const QImage& img, QRgb key) {
  const QRgb k = key | 0xFF000000u;
  const auto at = [&](int x, int y) { return img.pixel(x, y) | 0xFF000000u; };
  int n = 0;
  // The outermost rows and columns are skipped, so all four neighbours of every pixel examined
  // exist.
  for (int y = 1; y + 1 < img.height(); ++y)
    for (int x = 1; x + 1 < img.width(); ++x) {
      const QRgb c = at(x, y);
      if (c == k) continue;
      // Only non-key pixels with at least one key-coloured neighbour are treated as edge pixels.
      if (at(x - 1, y) != k && at(x + 1, y) != k && at(x, y - 1) != k && at(x, y + 1) != k) continue;
      // The distance is the sum of absolute channel differences. For example, differences of 100,
      // 80 and 50 give 230, which is under 240 and counted, while 100, 100 and 50 give 250, which
      // is not.
      const int d = std::abs(qRed(c) - qRed(k)) + std::abs(qGreen(c) - qGreen(k)) + std::abs(qBlue(c) - qBlue(k));
      n += d < 240;
    }
  return n;
}

TEST(SkinArt, EveryShapedWindowHasItsSkinWithTheKeyColourOnlyOutside) {
  qtApp();
  for (const skin::WindowSkin& s : skin::kWindowSkins) {
    // Each entry of kWindowSkins names its window, its skin picture, its expected size and its key
    // colour; the window name labels each failure.
    const QImage img = skin::picture(QLatin1String(s.skin)).toImage();
    ASSERT_FALSE(img.isNull()) << s.window;
    EXPECT_EQ(img.size(), s.size) << s.window;
    EXPECT_EQ(keyPixelsInside(img, s.key), 0) << s.window;
    EXPECT_EQ(nearKeyEdgePixels(img, s.key), 0) << s.window;
    // The shape is cut: the corners are key colour, the middle is not.
    EXPECT_EQ(img.pixel(img.width() - 1, 0) | 0xFF000000u, s.key) << s.window;
    EXPECT_EQ(img.pixel(img.width() - 1, img.height() - 1) | 0xFF000000u, s.key) << s.window;
    EXPECT_NE(img.pixel(img.width() / 2, img.height() / 2) | 0xFF000000u, s.key) << s.window;
  }
}

TEST(SkinArt, ButtonSliderAndImagePicturesExist) {
  qtApp();
  for (const char* icon : skin::kButtonIcons) {
    // The size letter picks the picture size: 'm' gives 32 x 32 for all four states, 'l' gives 46
    // x 46 and 's' gives 20 x 20.
    const skin::ButtonPictures p = skin::buttonPictures(QLatin1String(icon), 'm');
    for (const QPixmap* pic : {&p.normal, &p.over, &p.down, &p.disabled}) {
      EXPECT_EQ(pic->size(), QSize(32, 32)) << icon;
    }
  }
  EXPECT_EQ(skin::buttonPictures(QStringLiteral("open"), 'l').over.size(), QSize(46, 46));
  EXPECT_EQ(skin::buttonPictures(QStringLiteral("close"), 's').down.size(), QSize(20, 20));
  const std::pair<const char*, QSize> pictures[] = {
      {"slider-time-track", {200, 11}}, {"slider-time-progress", {200, 11}}, {"slider-vol-track", {100, 11}},
      {"slider-vol-progress", {100, 11}}, {"slider-thumb", {9, 11}}, {"slider-thumb-over", {9, 11}},
      {"slider-thumb-down", {9, 11}}, {"ind-play", {32, 32}}, {"ind-pause", {32, 32}}, {"ind-stop", {32, 32}},
      {"img-info", {28, 28}}, {"img-audioinfo", {28, 28}}, {"img-project", {32, 32}}, {"logo", {421, 204}},
      {"app-icon", {256, 256}}, {"app-icon-32", {32, 32}}};
  for (const auto& [name, size] : pictures) EXPECT_EQ(skin::picture(QLatin1String(name)).size(), size) << name;
  // An unknown picture name yields a null pixmap rather than failing.
  EXPECT_TRUE(skin::picture(QStringLiteral("no-such-picture")).isNull());
}

class MainWindowSkin : public ::testing::Test {
 protected:
  void SetUp() override { qtApp(); }
  // Each test gets a fresh Program with default Ports; Form1Window instances are built on it and
  // read and change its state.
  Program program{Ports{}};
};

// The mask is checked after makeTransparent: the top-right corner (799, 0) must be cut away and
// the centre kept.
TEST_F(MainWindowSkin, TakesItsSkinsSizeAndIsCutByRed) {
  Form1Window w(program);
  EXPECT_EQ(w.size(), QSize(800, 600));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  w.makeTransparent();
  EXPECT_FALSE(w.mask().contains(QPoint(799, 0)));
  EXPECT_TRUE(w.mask().contains(QPoint(400, 300)));
}

// Every control lies inside the window's shape, shown or not: with all of
// them shown, the cut is the skin's own.
TEST_F(MainWindowSkin, EveryControlLiesInsideTheShape) {
  // Every control is made visible in the model before the window is built. That way the mask
  // comparison below covers the window with all of its controls shown.
  Form1Model& m = program.form1;
  for (auto* list : {&m.ListVip, &m.ListUtilizados, &m.ListProyectos, &m.ListBorrar, &m.ListPath}) list->visible = true;
  for (auto* arr : {&m.LabelCount, &m.LabelAdd, &m.LabelCheck, &m.LabelErase})
    for (Control& c : *arr) c.visible = true;
  for (Control* c : std::initializer_list<Control*>{&m.TextDecode, &m.ListProyectosInfo, &m.LabelAviso, &m.LabelD, &m.TimeDeco, &m.TextLapsoTotal,
                     &m.cmdPerdidos, &m.CommandBorrado, &m.cmdReset, &m.cmdCancelar, &m.SalvaListados,
                     &m.ActualizarVip, &m.ImageIcon, &m.AudioInfo, &m.ShapeVol, &m.LabelVol})
    c->visible = true;
  m.XP_ProgressBar1.visible = true;
  Form1Window w(program);
  w.makeTransparent();
  const QRegion skinShape = skin::regionFromImage(w.skin().toImage(), skin::kRed);
  EXPECT_EQ(w.mask(), skinShape);
  // Only direct children are checked, and by geometry, so each control's whole rectangle must lie
  // inside the skin's shape.
  for (QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    EXPECT_TRUE(skinShape.contains(child->geometry())) << qPrintable(child->objectName());
}

TEST_F(MainWindowSkin, ControlsOfTheMainWindowAreInPlace) {
  Form1Window w(program);
  // Controls are looked up by name, and members of a control array are named with their index in
  // brackets, such as "TextNum1(0)".
  for (const char* name : {"ListVip", "ListUtilizados", "ListProyectos", "ListBorrar", "ListPath"})
    EXPECT_NE(qobject_cast<QListView*>(w.control(QLatin1String(name))), nullptr) << name;
  for (const char* name : {"AbrirFichero", "cmdPlayer", "cmdPerdidos", "CommandBorrado", "cmdReset", "cmdCancelar",
                           "Salir", "cmdSalir", "cmdMinimizar"}) {
    auto* b = qobject_cast<skin::Button*>(w.control(QLatin1String(name)));
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->buttonStyle(), 1) << name;
    EXPECT_FALSE(b->pictureNormal()->isNull()) << name;
  }
  for (const char* name : {"ZoomListas", "CheckSubPath", "CheckBAK", "CheckToolTips", "CheckPlayer"})
    EXPECT_NE(qobject_cast<QCheckBox*>(w.control(QLatin1String(name))), nullptr) << name;
  for (const char* name : {"TextNum1(0)", "TextNum1(3)", "LabelCount(0)", "LabelErase(1)", "TextDecode",
                           "ListProyectosInfo", "LabelAviso", "LabelD", "TimeDeco", "TextLapsoTotal",
                           "XP_ProgressBar1", "SalvaListados", "ActualizarVip", "RecuperaBorrados", "Label2", "About",
                           "ShowIco", "ImageIcon", "AudioInfo", "ImageInfoVip", "ImageC(0)", "ImageC(1)",
                           "ImagePlayPauSt(0)", "ImagePlayPauSt(2)", "Label1", "ShapeVol", "LabelVol"})
    EXPECT_NE(w.control(QLatin1String(name)), nullptr) << name;
  // QRect::bottom() is top + height - 1, so adding 1 gives the first row below the volume shape.
  EXPECT_EQ(form1layout::kShapeVol.bottom() + 1, 525);
  EXPECT_EQ(form1layout::kShapeVolMaxHeight, 207);  // volume 90 at 2.3 pixels a step
  EXPECT_EQ(form1layout::kTextDecode.height(), 16);
  EXPECT_EQ(w.control(QStringLiteral("ImageIcon"))->size(), QSize(32, 32));
  EXPECT_EQ(w.control(QStringLiteral("ShowIco"))->size(), QSize(421, 204));
}

TEST_F(MainWindowSkin, ButtonsAndLabelsReportClicksByName) {
  Form1Window w(program);
  // The label is made visible and the window refreshed before the click, so that "LabelCount(1)"
  // is shown and can take it.
  program.form1.LabelCount[1].visible = true;
  w.refresh();
  w.show();
  QSignalSpy clicked(&w, &Form1Window::controlClicked);
  QTest::mouseClick(w.control(QStringLiteral("AbrirFichero")), Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseClick(w.control(QStringLiteral("LabelCount(1)")), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(w.control(QStringLiteral("About")), Qt::LeftButton, {}, QPoint(5, 5));
  // The spy records the clicked control's name as the first argument, in the order the clicks were
  // made.
  ASSERT_EQ(clicked.count(), 3);
  EXPECT_EQ(clicked.at(0).at(0).toString(), QStringLiteral("AbrirFichero"));
  EXPECT_EQ(clicked.at(1).at(0).toString(), QStringLiteral("LabelCount(1)"));
  EXPECT_EQ(clicked.at(2).at(0).toString(), QStringLiteral("About"));
}

TEST_F(MainWindowSkin, TheExitButtonsEndTheProgram) {
  // Each exit button gets a fresh window and spy. quitting is reset after each one, so the second
  // button's check is not met by the first button's click.
  for (const char* name : {"Salir", "cmdSalir"}) {
    Form1Window w(program);
    w.show();
    QSignalSpy exits(&w, &Form1Window::exitRequested);
    QTest::mouseClick(w.control(QLatin1String(name)), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(exits.count(), 1) << name;
    EXPECT_TRUE(program.operations.quitting) << name;
    program.operations.quitting = false;
  }
}

}  // namespace
}  // namespace bw

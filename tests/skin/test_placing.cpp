// What a placed window keeps clear of on another window: the controls the
// user clicks, not the rest of it.
#include "skin/button.h"
#include "skin/placing.h"
#include "skintest.h"

#include <QCheckBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace bw::skin {
namespace {

// A 300 x 200 window: a check box, a link-like label with the hand pointer,
// a skinned button, a check box inside a panel, and beside them a plain
// label and a hidden check box.
class PlacingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::qtApp();
    window.resize(300, 200);
    check->setGeometry(kCheck);
    link->setGeometry(kLink);
    link->setCursor(Qt::PointingHandCursor);
    button->setGeometry(kButton);
    panel->setGeometry(0, 100, 150, 100);
    nested->setGeometry(10, 20, 80, 17);
    plain->setGeometry(kPlain);
    hidden->setGeometry(kHidden);
    hidden->hide();
  }

  static constexpr QRect kCheck{10, 10, 120, 17}, kLink{150, 10, 40, 40}, kButton{250, 10, 30, 30},
      kNested{10, 120, 80, 17}, kPlain{150, 120, 120, 17}, kHidden{150, 160, 120, 17};
  QWidget window;
  QCheckBox* check = new QCheckBox(QStringLiteral("Incluir subcarpetas"), &window);
  QLabel* link = new QLabel(QStringLiteral("Ayuda"), &window);
  Button* button = new Button(&window);
  QWidget* panel = new QWidget(&window);
  QCheckBox* nested = new QCheckBox(QStringLiteral("Incluir Vip_BAK"), panel);
  QLabel* plain = new QLabel(QStringLiteral("3 proyectos"), &window);
  QCheckBox* hidden = new QCheckBox(QStringLiteral("oculta"), &window);
};

TEST_F(PlacingTest, TheClickableControlsThatShowAreKeptFree) {
  const struct {
    const char* what;
    QRect rect;
    bool keptFree;
  } cases[] = {
      {"check box", kCheck, true},     {"label with the hand pointer", kLink, true},
      {"skinned button", kButton, true}, {"check box in a panel", kNested, true},
      {"plain label", kPlain, false},  {"hidden check box", kHidden, false},
  };
  const QPoint at(400, 300);
  const Footprint f = footprintOf(window);
  const Obstacle o = obstacleAt(window, at);
  for (const auto& c : cases) {
    EXPECT_EQ(f.buttons.contains(c.rect), c.keptFree) << c.what;
    EXPECT_EQ(o.keepFree.contains(c.rect.translated(at)), c.keptFree) << c.what;
    if (!c.keptFree) {
      EXPECT_FALSE(f.buttons.intersects(c.rect)) << c.what;
    }
  }
}

// A 60 x 30 window wanted over the check box goes elsewhere, clear of it;
// wanted over the plain label it stays.
TEST_F(PlacingTest, APlacedWindowMovesOffACheckBoxNotOffAPlainLabel) {
  const QPoint at(400, 300);
  const QRect area(0, 0, 1200, 900);
  const QList<Obstacle> others{obstacleAt(window, at)};
  const Footprint placed{QRegion(0, 0, 60, 30), {}};

  const QPoint overCheck = at + kCheck.topLeft();
  const std::optional<QPoint> moved = clearPlace(placed, overCheck, {}, area, others);
  ASSERT_TRUE(moved);
  EXPECT_NE(*moved, overCheck);
  EXPECT_FALSE(placed.shape.translated(*moved).intersects(kCheck.translated(at)));

  const QPoint overPlain = at + kPlain.topLeft();
  EXPECT_EQ(clearPlace(placed, overPlain, {}, area, others), overPlain);
}

}  // namespace
}  // namespace bw::skin

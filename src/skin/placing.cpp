/*
 * Finds screen places for windows so that they cover no clickable part of other windows.
 * `footprintOf` collects a window's shape and clickable rects in its own coordinates, and
 * `obstacleAt` and `shownWindows` move these to screen coordinates. `fitsAt` tests one place, and
 * `clearPlace` tries the wanted place, then the caller's tries, then a grid ordered by distance.
 * `insideArea` and `screenArea` give the fallbacks for clamping.
 */
#include "placing.h"

#include "button.h"
#include "shaping.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace bw::skin {
namespace {

// A skinned window's cut shape, else its whole rect.
QRegion shapeOf(const QWidget& w) {
  if (const auto* s = qobject_cast<const SkinnedWindow*>(&w)) return s->shape();
  return QRegion(w.rect());
}

// A control the user clicks: a skinned or a Qt button (push button, check
// box, option), or a label the program shows the hand pointer over (links,
// pictures that take a click).
bool clickable(const QWidget& w) {
  if (qobject_cast<const Button*>(&w) || qobject_cast<const QAbstractButton*>(&w)) return true;
  return qobject_cast<const QLabel*>(&w) && w.testAttribute(Qt::WA_SetCursor) &&
         w.cursor().shape() == Qt::PointingHandCursor;
}

}  // namespace

bool shownProgramWindow(const QWidget& w) {
  const Qt::WindowType type = w.windowType();
  return w.isWindow() && w.isVisible() && !w.isMinimized() &&
         (type == Qt::Window || type == Qt::Tool || type == Qt::Dialog);
}

Footprint footprintOf(const QWidget& window) {
  Footprint f{shapeOf(window), {}};
  for (const QWidget* w : window.findChildren<QWidget*>())
    if (clickable(*w) && w->isVisibleTo(&window)) f.buttons += QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
  return f;
}

Obstacle obstacleAt(const QWidget& window, QPoint at, bool whole) {
  const Footprint f = footprintOf(window);
  Obstacle o;
  o.keepFree = (whole ? f.shape : f.buttons).translated(at);
  // Only a stay-on-top window can lie over a placed window, so only it gets `above`.
  if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) o.above = f.shape.translated(at);
  return o;
}

QList<Obstacle> shownWindows(const QWidget* self) {
  QList<Obstacle> out;
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != self && shownProgramWindow(*w)) out << obstacleAt(*w, w->pos());
  return out;
}

// A cheap bounding-box test rejects most obstacles before any region is moved.
bool fitsAt(const Footprint& window, QPoint at, const QRect& area, const QList<Obstacle>& others) {
  const QRect box = window.shape.boundingRect().translated(at);
  if (!area.contains(box)) return false;
  QRegion shape, buttons;  // translated when first needed
  bool translated = false;
  for (const Obstacle& o : others) {
    const bool nearFree = !o.keepFree.isEmpty() && o.keepFree.boundingRect().intersects(box);
    // An obstacle above matters only when the placed window has clickable controls it could cover.
    const bool nearAbove = !o.above.isEmpty() && !window.buttons.isEmpty() && o.above.boundingRect().intersects(box);
    if (!nearFree && !nearAbove) continue;
    if (!translated) {
      shape = window.shape.translated(at);
      buttons = window.buttons.translated(at);
      translated = true;
    }
    if (nearFree && o.keepFree.intersects(shape)) return false;
    if (nearAbove && o.above.intersects(buttons)) return false;
  }
  return true;
}

std::optional<QPoint> clearPlace(const Footprint& window, QPoint wanted, const QList<QPoint>& tries,
                                 const QRect& area, const QList<Obstacle>& others) {
  if (fitsAt(window, wanted, area, others)) return wanted;
  for (const QPoint& at : tries)
    if (fitsAt(window, at, area, others)) return at;
  // The nearest place that fits, on a grid over the area through the wanted
  // place clamped into it.
  const QRect box = window.shape.boundingRect();
  if (box.isEmpty() || box.width() > area.width() || box.height() > area.height()) return std::nullopt;
  // Offsets that put the shape's box inside the area; the box need not start at 0. E.g. area
  // 0..1919 with box 0..299 gives x from 0 to 1620.
  const int minX = area.left() - box.left(), maxX = area.right() - box.right();
  const int minY = area.top() - box.top(), maxY = area.bottom() - box.bottom();
  const QPoint from(std::clamp(wanted.x(), minX, maxX), std::clamp(wanted.y(), minY, maxY));
  constexpr int kStep = 8;
  // Both bounds are always included, plus every 8 pixels stepping out from `from`, sorted with
  // duplicates removed. E.g. from 100 with bounds 0 and 1620 gives 0, 4, 12, …, 100, 108, …, 1620.
  const auto line = [](int from, int lo, int hi) {
    std::vector<int> v{lo, hi};
    for (int x = from; x >= lo; x -= kStep) v.push_back(x);
    for (int x = from + kStep; x <= hi; x += kStep) v.push_back(x);
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
  };
  std::vector<QPoint> grid;
  const std::vector<int> xs = line(from.x(), minX, maxX), ys = line(from.y(), minY, maxY);
  grid.reserve(xs.size() * ys.size());
  for (int y : ys)
    for (int x : xs) grid.emplace_back(x, y);
  const auto distance = [&wanted](const QPoint& p) {
    // Distances are taken to `wanted`, not to the clamped `from`, and are squared in 64 bits so
    // that large screens cannot overflow.
    const qint64 dx = p.x() - wanted.x(), dy = p.y() - wanted.y();
    return dx * dx + dy * dy;
  };
  // The stable sort keeps row order among equal distances, so ties resolve top first, then left.
  std::stable_sort(grid.begin(), grid.end(), [&](const QPoint& a, const QPoint& b) { return distance(a) < distance(b); });
  for (const QPoint& at : grid)
    if (fitsAt(window, at, area, others)) return at;
  return std::nullopt;
}

QPoint insideArea(QPoint at, QSize size, const QRect& area) {
  QRect r(at, size);
  // `max` wins over `min`, so a window wider than the area gets its left edge at the area's left.
  // E.g. width 300 at x 1800 in 0..1919 gives 1620.
  r.moveLeft(std::max(area.left(), std::min(r.left(), area.right() + 1 - r.width())));
  r.moveTop(std::max(area.top(), std::min(r.top(), area.bottom() + 1 - r.height())));
  return r.topLeft();
}

QRect screenArea(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  // With no screen at all the result is an empty rect.
  return screen ? screen->availableGeometry() : QRect();
}

}  // namespace bw::skin

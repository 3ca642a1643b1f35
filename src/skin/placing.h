#pragma once
// Room on the screen for a window the program places: a place inside the
// screen's free area where the window covers no clickable control of another
// window, and no window that may lie over it covers one of its own.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <optional>

class QWidget;

namespace bw::skin {

// A window as it would stand anywhere, in its own coordinates.
struct Footprint {
  QRegion shape;    // its pixels (a skinned window's cut)
  QRegion buttons;  // its controls the user clicks that show: buttons, check
                    // boxes, and labels with the hand pointer (links, pictures)
};
Footprint footprintOf(const QWidget& window);

// Another window where it stands, in screen coordinates.
struct Obstacle {
  QRegion keepFree;  // what a placed window must not cover (its clickable controls, or all of it)
  QRegion above;     // where it may lie over a placed window (empty unless it stays on top)
};
// `window` with its top left at `at`. `whole`: a placed window must cover no
// part of it, not only its clickable controls.
Obstacle obstacleAt(const QWidget& window, QPoint at, bool whole = false);
// Whether `window` is a window of the program on the screen now (shown, not
// minimised; not a tooltip or a menu).
bool shownProgramWindow(const QWidget& window);
// Every such window but `self`, where it stands.
QList<Obstacle> shownWindows(const QWidget* self);

// Whether `window` at `at` lies inside `area` and clear of every obstacle.
bool fitsAt(const Footprint& window, QPoint at, const QRect& area, const QList<Obstacle>& others);

// `wanted` when the window fits there; else the first of `tries` where it
// fits; else the place nearest to `wanted` where it fits; none when it fits
// nowhere on `area`.
std::optional<QPoint> clearPlace(const Footprint& window, QPoint wanted, const QList<QPoint>& tries,
                                 const QRect& area, const QList<Obstacle>& others);

// The place nearest `at` where a window of `size` lies inside `area` (its
// top left inside when the window is larger).
QPoint insideArea(QPoint at, QSize size, const QRect& area);

// The free area of the screen `window` is on (or of the primary screen).
QRect screenArea(const QWidget& window);

}  // namespace bw::skin

#pragma once
// A pointer for the skinned windows, as under X11: it sends its presses,
// moves and releases through the window system, so that Qt itself turns a
// quick second press into a double click and a drag reaches the window that
// was pressed.
#include "skin/shaping.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace bw::test {

// The pointer over a window, at global places.
class Pointer {
 public:
  explicit Pointer(QWidget* w) : window_(w->window()->windowHandle()) {}

  void press(QPoint global) { send(QEvent::MouseButtonPress, global, Qt::LeftButton); }
  void release(QPoint global) { send(QEvent::MouseButtonRelease, global, Qt::NoButton); }
  void moveTo(QPoint global) { send(QEvent::MouseMove, global, buttons_); }

 private:
  void send(QEvent::Type type, QPoint global, Qt::MouseButtons state) {
    buttons_ = state;
    QTest::lastMouseTimestamp += 30;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    qt_handleMouseEvent(window_, window_->mapFromGlobal(QPointF(global)), QPointF(global), state, button, type, {},
                        QTest::lastMouseTimestamp);
    QTestPrivate::qtestMouseButtons = state;
  }
  QWindow* window_;
  Qt::MouseButtons buttons_;
};

inline QPoint globalAt(QWidget* w, QPoint at) { return w->mapToGlobal(at); }

// A real double click: press, release, press, release, quick enough for Qt
// to make the second press a double click.
inline void doubleClick(QWidget* w, QPoint at) {
  Pointer p(w);
  const QPoint g = globalAt(w, at);
  p.press(g);
  p.release(g);
  p.press(g);
  p.release(g);
  QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;  // the next press starts afresh
}

// A real drag: a press at `at`, moves to `at + by` in four steps, a release
// there.
inline void drag(QWidget* w, QPoint at, QPoint by) {
  Pointer p(w);
  const QPoint g = globalAt(w, at);
  p.press(g);
  for (int i = 1; i <= 4; ++i) p.moveTo(g + by * i / 4);
  p.release(g + by);
  QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

// A point of a window's own background: inside its shape, where the pointer
// meets no control (only, at most, a plain container of controls).
inline QPoint backgroundPoint(QWidget& w) {
  for (int y = w.height() / 2; y < w.height(); ++y)
    for (int x = w.width() / 4; x < w.width(); ++x) {
      QWidget* at = w.childAt(x, y);
      const bool plain = !at || (at->metaObject() == &QWidget::staticMetaObject && at->parentWidget() == &w);
      if (plain && (w.mask().isEmpty() || w.mask().contains(QPoint(x, y)))) return {x, y};
    }
  return {};
}

}  // namespace bw::test

#pragma once
// A pointer and a window manager for the skinned windows, as under X11.
//
// The pointer sends its presses, moves and releases through the window
// system, so that Qt itself turns a quick second press into a double click.
//
// The window manager, asked to move a window, moves it and takes the
// pointer: the window sees no more of it until the window manager lets go.
// Asked during a drag, it lets go at the release. Asked on a press, it comes
// too late for a quick click, whose release has already reached the window:
// it then holds the pointer until the next click ends its move.
#include "skin/shaping.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace bw::test {

class FakeWindowManager {
 public:
  // `takes` false: a window manager that cannot move windows (the window
  // then follows the pointer itself).
  explicit FakeWindowManager(bool takes = true) : takes_(takes) {
    active() = this;
    old_ = skin::SkinnedWindow::setSystemMove([this](QWidget& w) {
      ++moves;
      if (!takes_) return false;
      held_ = sending_ == QEvent::MouseButtonPress ? Held::AfterThisClick : Held::UntilRelease;
      w.move(w.pos() + dragBy);
      return true;
    });
  }
  ~FakeWindowManager() {
    skin::SkinnedWindow::setSystemMove(std::move(old_));
    active() = nullptr;
  }
  FakeWindowManager(const FakeWindowManager&) = delete;
  FakeWindowManager& operator=(const FakeWindowManager&) = delete;

  static FakeWindowManager*& active() {
    static FakeWindowManager* wm = nullptr;
    return wm;
  }

  int moves = 0;  // system moves asked for
  QPoint dragBy;  // how far the user drags a window it moves
  int eaten = 0;  // pointer events the windows did not see

  // Whether a pointer event of this type reaches the window now, and what
  // it does to the window manager's hold.
  bool reaches(QEvent::Type type) {
    sending_ = type;
    switch (held_) {
      case Held::No:
        return true;
      case Held::AfterThisClick:
        if (type != QEvent::MouseButtonRelease) break;
        held_ = Held::UntilRelease;  // the quick click's own release got through
        return true;
      case Held::UntilRelease:
        if (type == QEvent::MouseButtonRelease) held_ = Held::No;
        break;
    }
    ++eaten;
    return false;
  }

 private:
  enum class Held { No, AfterThisClick, UntilRelease };
  bool takes_;
  skin::SystemMove old_;
  Held held_ = Held::No;
  QEvent::Type sending_ = QEvent::None;
};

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
    FakeWindowManager* wm = FakeWindowManager::active();
    if (wm && !wm->reaches(type)) return;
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

// A real drag: a press at `at`, moves to `at + by` in steps, a release there.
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

#include "follow.h"

#include "x11window.h"

#include <QWidget>
#include <QWindow>

namespace bw::skin {

void WindowSystem::prepareNormalMap(QWidget& w) { skin::prepareNormalMap(w); }
void WindowSystem::settleOnTop(QWidget& w) { skin::settleOnTop(w); }
void WindowSystem::activate(QWidget& w) {
  w.raise();
  w.activateWindow();
}
void WindowSystem::sendNow() { skin::sendNow(); }

namespace {
WindowSystem& platformSystem() {
  static WindowSystem system;
  return system;
}
}  // namespace

WindowFollower::WindowFollower(WindowSystem* system) : system_(system ? system : &platformSystem()) {}

void WindowFollower::follow(QWidget& w, WindowRequest& r) {
  // The user minimised or restored the window through the window manager
  // (a task bar, its menu): the request learns it, unless the program has
  // asked for something new since: another state, or the front for a window
  // it wants normal, which brings back a window minimised meanwhile.
  const bool frontAsked = raised_ != r.raised && !r.minimized;
  if (r.visible && w.isVisible() && w.isMinimized() != minimizedAsked_ && r.minimized == minimizedAsked_ &&
      !frontAsked)
    r.minimized = w.isMinimized();
  // A window the program does not place comes back where the user left it.
  // A window manager may leave a window it withdraws where its frame stood
  // (mutter): shown again there, it would come back a title bar higher.
  if (!r.place && w.isVisible() && !w.isMinimized()) left_ = w.geometry().topLeft();
  if (r.place && w.pos() != *r.place) w.move(*r.place);
  // Only a window the user opens asks for the keyboard when it is mapped.
  if (w.testAttribute(Qt::WA_ShowWithoutActivating) == r.activates)
    w.setAttribute(Qt::WA_ShowWithoutActivating, !r.activates);
  bool shown = false;
  if (!r.visible) {
    if (w.isVisible()) w.hide();
  } else if (r.minimized) {
    if (!w.isVisible() || !w.isMinimized()) w.showMinimized();
  } else if (!w.isVisible() || w.isMinimized()) {
    // Out of a minimised state, also one it was hidden in: withdrawn first
    // (a window manager that keeps an iconic window mapped, mutter, takes no
    // other restore from the program), then mapped as a normal window with
    // its on-top state. Qt maps a window the moment its minimised state is
    // cleared, so the window is made ready for that before.
    if (w.isVisible()) w.hide();
    if (!r.place && left_ && w.geometry().topLeft() != *left_) w.setGeometry(QRect(*left_, w.size()));
    system_->prepareNormalMap(w);
    if (w.isMinimized()) w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
    w.show();
    w.raise();
    shown = true;
  }
  minimizedAsked_ = r.minimized;
  if (raised_ != r.raised) {
    raised_ = r.raised;
    if (r.visible && !r.minimized) {
      w.update();
      w.raise();
    }
  }
  // Once on the screen, a window shown keeps its on-top state, and one the
  // user opened becomes the active window: a window manager may stack a
  // window it maps again below the active one, and give a window mapped
  // after a click on another window no keyboard.
  if (!r.visible || r.minimized) settling_ = false;
  else if (shown || (frontAsked && r.activates)) settling_ = true;
  if (settling_ && w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed()) {
    settling_ = false;
    system_->settleOnTop(w);
    if (r.activates) system_->activate(w);
    system_->sendNow();
  }
}

}  // namespace bw::skin

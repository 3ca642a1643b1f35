#include "follow.h"

#include <QWidget>

namespace bw::skin {

void WindowFollower::follow(QWidget& w, WindowRequest& r) {
  // The user minimised or restored the window through the window manager
  // (a task bar, its menu): the request learns it, unless the program has
  // asked for something new since: another state, or the front for a window
  // it wants normal, which brings back a window minimised meanwhile.
  const bool frontAsked = raised_ != r.raised && !r.minimized;
  if (r.visible && w.isVisible() && w.isMinimized() != minimizedAsked_ && r.minimized == minimizedAsked_ &&
      !frontAsked)
    r.minimized = w.isMinimized();
  if (r.place && w.pos() != *r.place) w.move(*r.place);
  if (!r.visible) {
    if (w.isVisible()) w.hide();
  } else if (r.minimized) {
    if (!w.isVisible() || !w.isMinimized()) w.showMinimized();
  } else if (!w.isVisible() || w.isMinimized()) {
    if (w.isMinimized()) {
      // Out of a minimised state, also one it was hidden in (it would come
      // back iconic, out of reach without a task bar): withdrawn, and shown
      // again as a normal window. A window manager that keeps an iconic
      // window mapped (mutter) takes no other restore from the program.
      if (w.isVisible()) w.hide();
      w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
    }
    // Shown as any window is shown, which keeps its hints (on top).
    if (!w.isVisible()) w.show();
    w.raise();
  }
  minimizedAsked_ = r.minimized;
  if (raised_ != r.raised) {
    raised_ = r.raised;
    if (r.visible && !r.minimized) {
      w.update();
      w.raise();
    }
  }
}

}  // namespace bw::skin

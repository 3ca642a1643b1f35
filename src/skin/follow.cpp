#include "follow.h"

#include <QWidget>

namespace bw::skin {

void WindowFollower::follow(QWidget& w, WindowRequest& r) {
  // The user minimised or restored the window through the window manager
  // (a task bar, its menu): the request learns it, unless the program has
  // asked for something new since.
  if (r.visible && w.isVisible() && w.isMinimized() != minimizedAsked_ && r.minimized == minimizedAsked_)
    r.minimized = w.isMinimized();
  if (r.place && w.pos() != *r.place) w.move(*r.place);
  if (!r.visible) {
    if (w.isVisible()) w.hide();
  } else if (r.minimized) {
    if (!w.isVisible() || !w.isMinimized()) w.showMinimized();
  } else if (!w.isVisible() || w.isMinimized()) {
    // A window keeps the minimised state it was hidden in: shown plainly it
    // would come back iconic, out of reach without a task bar.
    w.showNormal();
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

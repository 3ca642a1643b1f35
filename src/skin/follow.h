#pragma once
// One way for every window of the program to follow what its model asks:
// shown or hidden, minimised or not, where it stands and when it comes to the
// front. The window holds no state of its own that decides this.
#include <QPoint>
#include <QtGlobal>
#include <optional>

class QWidget;

namespace bw::skin {

// What the program asks of a window.
struct WindowRequest {
  bool visible = false;
  bool minimized = false;         // while visible: iconic
  std::optional<QPoint> place;    // top left on the screen in pixels; none: where it stands
  quint64 raised = 0;             // bumped for each repaint-and-bring-to-front
};

// Makes one window follow its requests, one look at a time.
class WindowFollower {
 public:
  // Shows, hides, minimises, restores, moves and raises `window` as `request`
  // says. A window shown again comes back in the state asked for, never in a
  // minimised state it was hidden in. A minimise or restore the user made
  // through the window manager since the last look goes into `request`,
  // unless the program asks for something new in the same look: a front
  // request for a window it wants normal brings a minimised window back.
  void follow(QWidget& window, WindowRequest& request);

 private:
  bool minimizedAsked_ = false;     // the minimised state last given to the window
  std::optional<quint64> raised_;   // the front request last served
};

}  // namespace bw::skin

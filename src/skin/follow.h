#pragma once
// One way for every window of the program to follow what its model asks:
// shown or hidden, minimised or not, where it stands, when it comes to the
// front and whether it then takes the keyboard. The window holds no state of
// its own that decides this.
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
  // A window the user opens (a button, a link, a key): each time the program
  // shows it or brings it to the front it becomes the active window. Others
  // (windows that follow another) leave the keyboard where it is.
  bool activates = false;
};

// What the follower asks of the window system beyond what Qt asks for it
// (X11: x11window.h; nothing elsewhere). Tests watch it through their own.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // Before a window hidden or minimised is mapped again as a normal window.
  virtual void prepareNormalMap(QWidget& window);
  // Once the window shown is on the screen: its on-top state as asked.
  virtual void settleOnTop(QWidget& window);
  // Once the window shown is on the screen: to the front, the active window.
  virtual void activate(QWidget& window);
  // The requests go out now, not with the next event the program receives.
  virtual void sendNow();
};

// Makes one window follow its requests, one look at a time.
class WindowFollower {
 public:
  // `system` null: the platform's own.
  explicit WindowFollower(WindowSystem* system = nullptr);

  // Shows, hides, minimises, restores, moves and raises `window` as `request`
  // says. A window shown again comes back in the state asked for, never in a
  // minimised state it was hidden in, and keeps its on-top state. A minimise
  // or restore the user made through the window manager since the last look
  // goes into `request`, unless the program asks for something new in the
  // same look: a front request for a window it wants normal brings a
  // minimised window back.
  void follow(QWidget& window, WindowRequest& request);

 private:
  WindowSystem* system_;
  bool minimizedAsked_ = false;     // the minimised state last given to the window
  std::optional<quint64> raised_;   // the front request last served
  std::optional<QPoint> left_;      // where a window the program does not place was last seen (client area)
  // Shown or brought to the front, not yet seen on the screen: its on-top
  // state and its activation wait for it.
  bool settling_ = false;
};

}  // namespace bw::skin

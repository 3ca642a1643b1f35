#pragma once
// Keeps a secondary window on screen for a model of the window registry: the
// window exists while its model is loaded and is destroyed when the model is
// unloaded; visibility, place (twips, 15 to a pixel) and front requests
// follow the model's WindowState; a move made by the user goes back into the
// model. The window holds no state of its own: every sync() looks the model
// up afresh, so an unload between two syncs never leaves a dangling reference.
#include "model/program.h"
#include "model/twips.h"
#include "skin/follow.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace bw {

template <typename Model, typename Window>
class SatelliteView {
 public:
  using Factory = std::function<Window*(Program&)>;
  // `programPlaces` false: the window stands where the system puts new
  // windows, and the model's place is only what the user made of it.
  SatelliteView(Program& program, Factory make, bool programPlaces = true)
      : program_(program), make_(std::move(make)), programPlaces_(programPlaces) {}
  ~SatelliteView() { delete window_.data(); }
  SatelliteView(const SatelliteView&) = delete;
  SatelliteView& operator=(const SatelliteView&) = delete;

  Window* window() const { return window_.data(); }

  void sync() {
    Model* m = program_.windows.peek<Model>();
    if (!m) {
      delete window_.data();
      return;
    }
    if (!window_) {
      window_ = make_(program_);
      QObject::connect(window_.data(), &Window::moved, window_.data(), [this] { userMoved(); });
      follower_ = skin::WindowFollower{};
    }
    Window& w = *window_;
    w.refresh(*m);
    WindowState& s = m->window;
    std::optional<QPoint> place;
    if (programPlaces_) place = QPoint(twipsToPixels(s.leftTwips), twipsToPixels(s.topTwips));
    // The windows shown this way open from the main window's links: each
    // takes the keyboard when it is shown.
    skin::WindowRequest r{s.visible, s.minimized, place, s.raised, true};
    follower_.follow(w, r);
    s.minimized = r.minimized;
  }

 private:
  // The window stands somewhere the model does not say: the user moved it.
  void userMoved() {
    Model* m = program_.windows.peek<Model>();
    if (!m || !window_ || !window_->isVisible()) return;
    WindowState& s = m->window;
    const QPoint at = window_->pos();
    if (QPoint(twipsToPixels(s.leftTwips), twipsToPixels(s.topTwips)) == at) return;
    s.moveTo(pixelsToTwips(at.x()), pixelsToTwips(at.y()));
  }

  Program& program_;
  Factory make_;
  bool programPlaces_;
  QPointer<Window> window_;
  skin::WindowFollower follower_;
};

}  // namespace bw

#pragma once
// What the two list windows of the audio preview (the playlist and the
// zoomed list) share in their views: their look and a resize that lays the window out once, after the resize has settled.
#include "model/controls.h"
#include "model/windowstate.h"

#include <QTimer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;

namespace bw::audio {

// The windows' style; the colours their designers gave (kept in the models)
// are drawn through the look's palette table.
QString listWindowStyle();
// A style-sheet fragment for a field (a list, a text box) whose designed
// background is `color`, and for a window's own surface.
QString fieldStyleFor(Rgb color);
QString surfaceStyleFor(Rgb color);

// Shows and hides a control's widget and its tooltip as the model says.
void applyVisibility(QWidget* w, const Control& c);
// A label with the model's caption, sized to its text.
void showSizedCaption(QLabel* w, const Control& c);
// A tick box as the model says; setting the tick raises no click.
void showCheck(QCheckBox* w, const CheckBox& c);

// A framed, topmost window that follows a model window's visibility,
// minimised state, place (when the program moves it) and raises (without
// taking the focus), and lays itself out once per settled resize.
class ListWindowBase : public QWidget {
  Q_OBJECT
 public:
  // `state` is the window's part of its model: the view reads it while the
  // model is loaded (alive()) and gives it the user's moves and minimising.
  ListWindowBase(WindowState& state, QWidget* parent = nullptr);

  // Copies the model into the window.
  virtual void refresh() = 0;
  // Runs the layout now (tests; the window runs it by itself after resizes).
  void layoutNow();

 signals:
  // The user closed the window: the program ends it.
  void closed();

 protected:
  // The layout of the client size; `minimized` while minimised.
  virtual void layout(QSize client, bool minimized) = 0;
  // The window's model is still the loaded one.
  virtual bool alive() const = 0;
  // Runs a procedure of the window's model and shows its outcome. The
  // procedure may yield: the window or its model may be gone afterwards.
  void run(const std::function<void()>& procedure);
  // Names the window and gives it its icon, its look over a surface of the
  // designed colour `surface`, and its designed client size.
  void dress(const QString& name, Rgb surface, QSize designClient);
  // Place, visibility, minimised state and raises as the model says.
  void followState();
  // Shows the model now and then follows it: refresh() runs every 40 ms.
  void followModel();

  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  WindowState& state_;
  QTimer followTimer_;
  QTimer layoutTimer_;
  int shownLeft_, shownTop_;
  quint64 shownRaised_;
  bool applyingState_ = false;
};

}  // namespace bw::audio

/*
 * Gives the two list windows their shared style helpers and the ListWindowBase frame, which
 * mirrors a WindowState in both directions. Each write from model to view compares before it sets,
 * so the 40 ms refresh loop leaves unchanged widgets alone. followState() pushes place,
 * visibility, minimising and raises into the window while applyingState_ is set. moveEvent() and
 * changeEvent() write back only the user's own moves and minimising. Resizes and state changes
 * restart a zero-delay single-shot timer, so a burst of them ends in one layout() call.
 */
#include "listwindowview.h"

#include "skin/art.h"
#include "skin/tones.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QWindow>

namespace bw::audio {

// ORs in an opaque alpha byte before the palette lookup.
QString fieldStyleFor(Rgb color) { return skin::fieldStyle(skin::fieldTone(0xFF000000u | color)); }

QString surfaceStyleFor(Rgb color) {
  const skin::Tone tone = skin::fieldTone(0xFF000000u | color);
  return QStringLiteral("background-color: %1; color: %2;").arg(tone.background.name(), tone.text.name());
}

QString listWindowStyle() {
  return QStringLiteral(R"(
QWidget { font-family: "Liberation Sans"; font-size: 11px; color: #e4e6ea; }
QListView { border: 1px solid #3a3f48; outline: none; }
QLabel[bwCount="true"] { color: #3cc8c8; font-weight: bold; }
)") + skin::plainWidgetRules();
}

void applyVisibility(QWidget* w, const Control& c) {
  if (w->isVisibleTo(w->parentWidget()) != c.visible) w->setVisible(c.visible);
  if (w->toolTip() != c.toolTip) w->setToolTip(c.toolTip);
}

void showSizedCaption(QLabel* w, const Control& c) {
  applyVisibility(w, c);
  if (w->text() != c.caption) {
    w->setText(c.caption);
    // Resizes the label to its text only when the text has changed.
    w->adjustSize();
  }
}

void showCheck(QCheckBox* w, const CheckBox& c) {
  applyVisibility(w, c);
  if (w->text() != c.caption) w->setText(c.caption);
  if (w->isChecked() != c.checked) {
    // Blocks the box's signals while the model's tick is applied, so no handler re-enters the
    // model.
    const QSignalBlocker block(w);
    w->setChecked(c.checked);
  }
}

void ListWindowBase::run(const std::function<void()>& procedure) {
  if (!alive()) return;
  // The procedure may delete this window; the QPointer then turns null and refresh() is skipped,
  // as it also is when the model was unloaded meanwhile.
  QPointer<ListWindowBase> self(this);
  procedure();
  if (self && alive()) refresh();
}

ListWindowBase::ListWindowBase(WindowState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      state_(state),
      // A window the program has not placed yet is placed by the system.
      shownLeft_(0),
      shownTop_(0),
      shownRaised_(state.raised) {
  setAttribute(Qt::WA_ShowWithoutActivating, false);
  layoutTimer_.setSingleShot(true);
  // A single-shot timer with zero interval runs the layout once control returns to the event loop,
  // after all pending resize events.
  layoutTimer_.setInterval(0);
  connect(&layoutTimer_, &QTimer::timeout, this, &ListWindowBase::layoutNow);
}

void ListWindowBase::dress(const QString& name, Rgb surface, QSize designClient) {
  setObjectName(name);
  setWindowIcon(QIcon(skin::picture(QStringLiteral("app-icon-32"))));
  setStyleSheet(listWindowStyle() + QStringLiteral("#%1 { %2 }").arg(name, surfaceStyleFor(surface)));
  setAttribute(Qt::WA_StyledBackground, true);
  resize(designClient);
}

void ListWindowBase::followModel() {
  refresh();
  connect(&followTimer_, &QTimer::timeout, this, &ListWindowBase::refresh);
  followTimer_.start(40);
}

void ListWindowBase::layoutNow() {
  layoutTimer_.stop();
  layout(size(), isMinimized());
}

void ListWindowBase::followState() {
  const WindowState& state = state_;
  // Marks the moves and state changes below as the program's own, so moveEvent() and changeEvent()
  // do not copy them back into the model.
  applyingState_ = true;
  if (state.leftTwips != shownLeft_ || state.topTwips != shownTop_) {
    shownLeft_ = state.leftTwips;
    shownTop_ = state.topTwips;
    move(state.leftTwips / kTwipsPerPixel, state.topTwips / kTwipsPerPixel);
  }
  if (state.visible != isVisible()) {
    if (state.visible) {
      if (state.minimized) showMinimized(); else show();
    } else {
      hide();
    }
  } else if (state.visible && state.minimized != isMinimized()) {
    if (state.minimized) showMinimized(); else showNormal();
  }
  if (state.raised != shownRaised_) {
    shownRaised_ = state.raised;
    if (isVisible()) raise();  // to the front, the focus stays where it is
  }
  applyingState_ = false;
}

void ListWindowBase::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Laid out once the window manager has settled the size, not while it drags.
  layoutTimer_.start();
}

void ListWindowBase::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  // Minimising done by followState() is already in the model; only the user's minimising is
  // written back.
  if (!applyingState_ && alive()) state_.minimized = isMinimized();
  layoutTimer_.start();
}

void ListWindowBase::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (applyingState_ || !isVisible()) return;
  // Converts pixels back to twips and records the shown place, so the next followState() sees no
  // difference and does not move the window again.
  const int left = x() * kTwipsPerPixel, top = y() * kTwipsPerPixel;
  shownLeft_ = left;
  shownTop_ = top;
  if (alive()) state_.moveTo(left, top);
}

void ListWindowBase::closeEvent(QCloseEvent* event) {
  event->ignore();  // the program ends the window, and this view with it
  emit closed();
}

}  // namespace bw::audio

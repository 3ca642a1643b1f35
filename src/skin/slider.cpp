/*
 * Draws a skinned slider into a kept image and turns mouse input into a value and signals. Changes
 * of value, pictures or size go through drawSlider(), which, when asked to recompute, places the
 * thumb from the value and then paints track, progress and thumb into canvas_; paintEvent only
 * copies that image. A drag runs the other way: the pointer sets thumb_ and positionToValue()
 * derives the value from it. Pressing the thumb sets grab_ and pressed_ until the release, which
 * redraws with the thumb snapped to the value's place.
 */
#include "slider.h"

#include "olecolor.h"
#include "pointer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace bw::skin {
namespace {

// The nearest integer, a value exactly halfway going to the even one.
int nearest(double v) { return int(std::nearbyint(v)); }

}  // namespace

// At least 1 x 1, so an empty size still gives a paintable image; the colour shows wherever the
// picture is smaller than the box or missing.
QImage Slider::Box::image() const {
  QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  img.fill(color);
  if (!picture.isNull()) {
    QPainter p(&img);
    p.drawPixmap(0, 0, picture);
  }
  return img;
}

// Mouse tracking delivers moves without a button held, which is how hover_ gets set; the 10 ms
// timer later clears it once the pointer is elsewhere.
Slider::Slider(QWidget* parent) : QWidget(parent), backColor_(0) {
  back_.color = back1_.color = Qt::black;
  bar_.color = Qt::white;
  barOver_.color = QColor(255, 0, 0);
  barDown_.color = QColor(0, 255, 0);
  bar_.size = barOver_.size = barDown_.size = QSize(9, 9);
  setMouseTracking(true);
  overTimer_.setInterval(10);
  connect(&overTimer_, &QTimer::timeout, this, &Slider::overTimerTick);
  resize(7, 80);
  handleResize();
}

// Both lengths run along the slider's direction; their difference is how far the thumb's leading
// edge can travel.
int Slider::trackLength() const { return horizontal() ? back_.size.width() : back_.size.height(); }
int Slider::thumbLength() const { return horizontal() ? bar_.size.width() : bar_.size.height(); }

// Pictures are taken without their sizes: setPosition() sizes the thumb from the Bar picture and,
// through handleResize(), the track from the widget. Since setPosition() always swaps width and
// height, a load swaps them once too.
void Slider::load(const QVariantMap& s) {
  const auto pic = [&s](const char* name) { return s.value(QLatin1String(name)).value<QPixmap>(); };
  back_.picture = pic("PictureBack");
  mouseIcon_ = pic("MouseIcon");
  back1_.picture = pic("PictureProgress");
  barDown_.picture = pic("BarDown");
  barOver_.picture = pic("BarOver");
  bar_.picture = pic("Bar");
  backColor_ = s.value(QStringLiteral("BackColor"), kButtonFace).toUInt();
  back_.color = back1_.color = oleColor(backColor_);
  min_ = s.value(QStringLiteral("Min"), 0).toInt();
  max_ = s.value(QStringLiteral("Max"), 100).toInt();
  // Cut to 16 bits as largeChange_ holds it; unlike setLargeChange(), no check against Max is made
  // here.
  largeChange_ = qint16(s.value(QStringLiteral("LargeChange"), 0).toInt());
  value_ = s.value(QStringLiteral("Value"), 0).toInt();
  setPosition(s.value(QStringLiteral("Position"), 0).toInt());
  if (!mouseIcon_.isNull()) setCursor(QCursor(mouseIcon_));
  drawSlider(0, true);
}

// Writes only what differs from load()'s defaults, so the map loads back to the same properties.
QVariantMap Slider::save() const {
  QVariantMap s;
  const auto putPicture = [&s](const char* name, const QPixmap& p) {
    if (!p.isNull()) s.insert(QLatin1String(name), QVariant::fromValue(p));
  };
  putPicture("PictureBack", back_.picture);
  putPicture("MouseIcon", mouseIcon_);
  putPicture("PictureProgress", back1_.picture);
  putPicture("Bar", bar_.picture);
  putPicture("BarOver", barOver_.picture);
  putPicture("BarDown", barDown_.picture);
  if (backColor_ != kButtonFace) s.insert(QStringLiteral("BackColor"), backColor_);
  if (min_ != 0) s.insert(QStringLiteral("Min"), min_);
  if (max_ != 100) s.insert(QStringLiteral("Max"), max_);
  if (largeChange_ != 0) s.insert(QStringLiteral("LargeChange"), int(largeChange_));
  if (value_ != 0) s.insert(QStringLiteral("Value"), value_);
  if (position_ != 0) s.insert(QStringLiteral("Position"), position_);
  return s;
}

void Slider::setMouseIcon(const QPixmap& icon) {
  mouseIcon_ = icon;
  if (icon.isNull()) unsetCursor(); else setCursor(QCursor(icon));
}

void Slider::setBackColor(quint32 color) {
  backColor_ = color;
  back_.color = back1_.color = oleColor(color);
}

// The thumb boxes return to the Bar picture's size (9 x 9 without one); handleResize() then
// stretches their cross dimension to the new thickness.
void Slider::setPosition(int p) {
  position_ = p;
  bar_.size = bar_.picture.isNull() ? QSize(9, 9) : bar_.picture.size();
  barOver_.size = barDown_.size = bar_.size;
  resize(height(), width());
  handleResize();
}

// The pressed and hover pictures follow Bar only while they have none of their own.
void Slider::setBar(const QPixmap& p) {
  bar_.picture = p;
  if (!p.isNull()) bar_.size = p.size();
  for (Box* b : {&barDown_, &barOver_})
    if (b->picture.isNull()) {
      b->picture = p;
      if (!p.isNull()) b->size = p.size();
    }
  drawSlider(0, true);
}

void Slider::setBarDown(const QPixmap& p) {
  barDown_.picture = p;
  if (!p.isNull()) barDown_.size = p.size();
}

void Slider::setBarOver(const QPixmap& p) {
  barOver_.picture = p;
  if (!p.isNull()) barOver_.size = p.size();
}

// Only the value is clamped: value 80 with setMaximum(50) becomes 50; Min is not checked against
// the new Max.
void Slider::setMaximum(int m) {
  if (value_ > m) value_ = m;
  max_ = m;
  drawSlider(0, true);
}

void Slider::setMinimum(int m) {
  if (m > value_) value_ = m;
  min_ = m;
  drawSlider(0, true);
}

// Compared with Max alone, not the range: with Max 100 a step of 99 is taken and 100 is not; a
// refused step leaves the old one.
void Slider::setLargeChange(int step) {
  if (step < max_) largeChange_ = qint16(step);
}

// The progress picture follows the track picture only while it has none of its own.
void Slider::setPictureBack(const QPixmap& p) {
  back_.picture = p;
  if (!p.isNull()) back_.size = p.size();
  if (back1_.picture.isNull()) {
    back1_.picture = p;
    if (!p.isNull()) back1_.size = p.size();
  }
  drawSlider(0, true);
}

void Slider::setPictureProgress(const QPixmap& p) {
  back1_.picture = p;
  if (!p.isNull()) back1_.size = p.size();
  drawSlider(0, true);
}

// Out-of-range values are dropped, not clamped.
void Slider::setValue(int v) {
  if (v < min_ || v > max_ || pressed_) return;
  value_ = v;
  drawSlider(0, true);
}

// Example, vertical, track 80, thumb 9: span 71, thumb_ 0 gives Max and 71 gives Min. Horizontal,
// Min 0, Max 100, thumb_ 35: f is 49.3, value 49. The clamp takes its bounds in either order, so
// Min above Max still works.
void Slider::positionToValue() {
  const int span = trackLength() - thumbLength();
  if (span <= 0) return;  // no room to move: the value stays
  const double f = double(thumb_) / span * (double(max_) - min_);
  const int v = horizontal() ? nearest(f + min_) : max_ - nearest(f);  // vertical: the top is the high end
  value_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
}

// state picks the thumb picture when not hovering: 0 normal, 1 pressed, 2 hover; while hovering,
// pressed_ decides. With recompute and a non-empty range the thumb follows the value: vertical,
// Min 0, Max 100, value 25, span 71 gives 53.25, so thumb_ 53. Otherwise thumb_ stays put.
void Slider::drawSlider(int state, bool recompute) {
  const int span = trackLength() - thumbLength();
  if (recompute && max_ != min_ && span != 0) {
    const double part = horizontal() ? (double(value_) - min_) : (double(max_) - value_);
    thumb_ = nearest(part / (double(max_) - min_) * span);
  }
  const int x = horizontal() ? thumb_ : 0;
  const int y = horizontal() ? 0 : thumb_;

  canvas_ = back_.image();
  QPainter p(&canvas_);
  // An empty source rectangle would make the painter copy the whole picture:
  // a thumb at the start of the track shows no progress at all.
  const QImage progress = back1_.image();
  // Horizontal progress fills left of the thumb's edge; vertical progress fills from the thumb's
  // edge down to the bottom, the low end.
  const QRect filled = horizontal() ? QRect(0, 0, x, progress.height())
                                    : QRect(0, y, progress.width(), progress.height() - y);
  if (filled.width() > 0 && filled.height() > 0) p.drawImage(filled.topLeft(), progress, filled);

  const Box* source = nullptr;
  if (hover_) source = pressed_ ? &barDown_ : &barOver_;
  else if (state == 0) source = &bar_;
  else if (state == 1) source = &barDown_;
  else if (state == 2) source = &barOver_;
  // Copied at bar_'s size, so a larger pressed or hover picture is cut to it.
  if (source) p.drawImage(QPoint(x, y), source->image(), QRect(QPoint(0, 0), bar_.size));
  p.end();
  update();
}

// Centres the thumb on the pointer. Track 80, thumb 9: pointer 79 gives t 76 (75.5 rounds to
// even), then 71.5 rounds to 72, clamped to 71; pointer 2 gives 0.
int Slider::thumbFromPointer(double pos) const {
  const int w = trackLength();
  const double half = thumbLength() / 2.0;
  int t = nearest(pos);
  if (t > w - half) t = nearest(w - half);
  if (t < half) t = nearest(half);
  // The thumb stays on the track: the rounding steps above could put it one
  // pixel past the end, which would give a value above Max.
  return std::clamp(nearest(t - half), 0, std::max(0, w - thumbLength()));
}

void Slider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, canvas_);
}

// Track and progress always match the widget; the thumb keeps its length along the track and takes
// the full thickness across it.
void Slider::handleResize() {
  back_.size = back1_.size = size();
  for (Box* b : {&bar_, &barOver_, &barDown_}) {
    if (horizontal()) b->size.setHeight(height());
    else b->size.setWidth(width());
  }
  drawSlider(0, true);
}

void Slider::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Skips the redraw when the boxes already have this size.
  if (back_.size != size()) handleResize();
}

void Slider::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const double pos = horizontal() ? e->position().x() : e->position().y();
  // A press on the thumb, edges included, starts a drag; the thumb is redrawn pressed without
  // moving.
  if (thumb_ <= pos && pos <= thumb_ + thumbLength()) {
    grab_ = pressed_ = true;
    drawSlider(1, false);
  } else if (largeChange_ == 0) {
    // The release turns this place into the value and raises Change.
    thumb_ = thumbFromPointer(pos);  // the release draws it
  } else {
    // Towards the high end adds the step; a step out of range is ignored.
    const bool up = horizontal() ? pos > thumb_ : pos < thumb_;
    setValue(value_ + (up ? largeChange_ : -largeChange_));
  }
  // Only left presses get here, so the button code is always 1.
  emit MouseDown(1, shiftCode(e->modifiers()), float(e->position().x()), float(e->position().y()));
}

void Slider::mouseMoveEvent(QMouseEvent* e) {
  // A Change handler may delete this slider; the guard stops member use after that.
  const QPointer<Slider> alive(this);
  if (grab_) {
    thumb_ = thumbFromPointer(horizontal() ? e->position().x() : e->position().y());
    positionToValue();
    drawSlider(1, false);
    emit Change(value_);
    if (!alive) return;
  } else if (!hover_) {
    hover_ = true;
    drawSlider(2, false);
    overTimer_.start();
  }
  // Buttons as a sum: left 1, right 2, middle 4.
  int buttons = 0;
  if (e->buttons() & Qt::LeftButton) buttons |= 1;
  if (e->buttons() & Qt::RightButton) buttons |= 2;
  if (e->buttons() & Qt::MiddleButton) buttons |= 4;
  emit MouseMove(buttons, shiftCode(e->modifiers()), float(e->position().x()), float(e->position().y()));
}

void Slider::mouseReleaseEvent(QMouseEvent* e) {
  const QPointer<Slider> alive(this);
  // Without a drag the value comes from where the press left thumb_; after a large-change step
  // thumb_ already sits at the new value.
  if (!grab_) {
    positionToValue();
    emit Change(value_);
    if (!alive) return;
  }
  // pressed_ is cleared first so the thumb shows its hover or normal picture, and the recompute
  // snaps it to the value's exact place.
  pressed_ = false;
  drawSlider(0, true);
  grab_ = false;
  emit MouseUp(buttonCode(e->button()), shiftCode(e->modifiers()), float(e->position().x()),
               float(e->position().y()));
}

void Slider::overTimerTick() {
  // While the pointer is still over the slider the hover picture stays.
  if (widgetUnderPointer() == this) return;
  overTimer_.stop();
  hover_ = false;
  drawSlider(0, false);
}

}  // namespace bw::skin

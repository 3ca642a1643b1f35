/*
 * Button draws into an off-screen canvas and only shows it: every change of a property, of the
 * size or of the mouse state calls refresh(), which repaints the canvas from the button colour,
 * PictureBack and, with Style 1, the state picture drawButtonPicture picks from pressed_, hover_
 * and selected_. Mouse events set pressed_ and hover_ and raise the mouse signals. Hover starts
 * when a move enters the button, and overTimer_ then polls every 10 ms until the pointer has left.
 * load() and save() exchange the stored properties; save() writes only those that differ from
 * their defaults.
 */
#include "button.h"

#include "olecolor.h"
#include "pointer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>

namespace bw::skin {
namespace {

// The colour in the stored 0x00BBGGRR form, from its red, green and blue.
quint32 oleOf(const QColor& c) { return toOle(c.red(), c.green(), c.blue()); }

// A missing key gives no picture (std::nullopt), unlike the empty pixmap a new button holds; a
// stored value that is not a QPixmap gives an empty pixmap.
Button::Picture pictureValue(const QVariantMap& stored, const char* name) {
  const auto it = stored.constFind(QLatin1String(name));
  if (it == stored.cend()) return std::nullopt;
  return it->value<QPixmap>();
}

// Stored MousePointer numbers to Qt cursor shapes; 0, 1, 4 and any number not listed give the
// arrow.
Qt::CursorShape cursorShape(int pointer) {
  switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

// The four state pictures start as empty pixmaps, not as no picture, while PictureBack starts as
// none; without a parent the button's own palette gives ButtonColor.
Button::Button(QWidget* parent)
    : QWidget(parent),
      pictureNormal_(QPixmap()),
      pictureDown_(QPixmap()),
      pictureOver_(QPixmap()),
      pictureDisabled_(QPixmap()),
      buttonColor_(oleOf((parent ? parent : this)->palette().color(QPalette::Window))),
      maskColor_(kButtonFace) {
  // Move events then arrive with no button held, which is how hover starts.
  setMouseTracking(true);
  overTimer_.setInterval(10);
  connect(&overTimer_, &QTimer::timeout, this, &Button::overTimerTick);
}

// At 96 dpi, 74 px is round(1957.9) = 1958 HIMETRIC, and 1958 / 26.1 = 75.02 floors to 75; 73 px
// gives 1931 / 26.1 = 73.98, so 73.
QSize Button::countedSize(const QSize& px) {
  const auto counted = [](int pixels) {
    const double himetric = std::round(pixels * 2540.0 / 96.0);
    return int(std::floor(himetric / 26.1));
  };
  return {counted(px.width()), counted(px.height())};
}

// Unlike the constructor, a picture missing from `stored` becomes no picture, not an empty one;
// the pointer is applied before the redraw.
void Button::load(const QVariantMap& s) {
  style_ = s.value(QStringLiteral("Style"), 0).toInt();
  useMaskColor_ = s.value(QStringLiteral("UseMaskColor"), false).toBool();
  pictureAlign_ = s.value(QStringLiteral("PictureAlign"), 0).toInt();
  pictureBack_ = pictureValue(s, "PictureBack");
  pictureNormal_ = pictureValue(s, "PictureNormal");
  pictureDisabled_ = pictureValue(s, "PictureDisabled");
  pictureDown_ = pictureValue(s, "PictureDown");
  pictureOver_ = pictureValue(s, "PictureOver");
  mouseIcon_ = s.value(QStringLiteral("MouseIcon")).value<QPixmap>();
  buttonColor_ = s.value(QStringLiteral("ButtonColor"), kButtonFace).toUInt();
  selected_ = s.value(QStringLiteral("Selected"), false).toBool();
  maskColor_ = s.value(QStringLiteral("MaskColor"), kButtonFace).toUInt();
  mousePointer_ = qint16(s.value(QStringLiteral("MousePointer"), 0).toInt());
  applyPointer();
  refresh();
}

// A picture that is present goes out even when empty; one that is none is left out, so load()
// gives none again.
QVariantMap Button::save() const {
  QVariantMap s;
  const auto putPicture = [&s](const char* name, const Picture& p) {
    if (p) s.insert(QLatin1String(name), QVariant::fromValue(*p));
  };
  if (buttonColor_ != kButtonFace) s.insert(QStringLiteral("ButtonColor"), buttonColor_);
  if (selected_) s.insert(QStringLiteral("Selected"), true);
  if (pictureAlign_ != 0) s.insert(QStringLiteral("PictureAlign"), pictureAlign_);
  if (maskColor_ != kButtonFace) s.insert(QStringLiteral("MaskColor"), maskColor_);
  if (!mouseIcon_.isNull()) s.insert(QStringLiteral("MouseIcon"), QVariant::fromValue(mouseIcon_));
  if (mousePointer_ != 0) s.insert(QStringLiteral("MousePointer"), mousePointer_);
  putPicture("PictureBack", pictureBack_);
  putPicture("PictureNormal", pictureNormal_);
  putPicture("PictureDisabled", pictureDisabled_);
  putPicture("PictureDown", pictureDown_);
  putPicture("PictureOver", pictureOver_);
  if (style_ != 0) s.insert(QStringLiteral("Style"), style_);
  if (useMaskColor_) s.insert(QStringLiteral("UseMaskColor"), true);
  return s;
}

// PictureBack stays as it is, and the canvas keeps its last drawing until the next refresh().
void Button::reset() {
  pictureNormal_ = QPixmap();
  pictureDisabled_ = QPixmap();
  pictureDown_ = QPixmap();
  pictureOver_ = QPixmap();
  mouseIcon_ = QPixmap();
  applyPointer();
}

// Each setter stores and redraws, except the two pointer setters, which only update the cursor.
void Button::setPictureAlign(int a) { pictureAlign_ = a; refresh(); }
void Button::setButtonColor(quint32 c) { buttonColor_ = c; refresh(); }
void Button::setSelected(bool on) { selected_ = on; refresh(); }
void Button::setMaskColor(quint32 c) { maskColor_ = c; refresh(); }
void Button::setMousePointer(int p) { mousePointer_ = qint16(p); applyPointer(); }
void Button::setMouseIcon(const QPixmap& icon) { mouseIcon_ = icon; applyPointer(); }
void Button::setPictureBack(const Picture& p) { pictureBack_ = p; refresh(); }
void Button::setPictureNormal(const Picture& p) { pictureNormal_ = p; refresh(); }
void Button::setPictureDisabled(const Picture& p) { pictureDisabled_ = p; refresh(); }
void Button::setPictureDown(const Picture& p) { pictureDown_ = p; refresh(); }
void Button::setPictureOver(const Picture& p) { pictureOver_ = p; refresh(); }
void Button::setButtonStyle(int s) { style_ = s; refresh(); }
void Button::setUseMaskColor(bool on) { useMaskColor_ = on; refresh(); }

void Button::setPictures(const QPixmap& normal, const QPixmap& over, const QPixmap& down, const QPixmap& disabled) {
  style_ = 1;
  pictureNormal_ = normal;
  pictureOver_ = over;
  pictureDown_ = down;
  pictureDisabled_ = disabled;
  refresh();
}

// 99 with a pointer picture uses that picture; 0, or 99 without a picture, takes the parent's
// cursor back.
void Button::applyPointer() {
  if (mousePointer_ == 99 && !mouseIcon_.isNull()) setCursor(QCursor(mouseIcon_));
  else if (mousePointer_ == 0 || mousePointer_ == 99) unsetCursor();
  else setCursor(cursorShape(mousePointer_));
}

void Button::refresh() {
  // At least 1 x 1, so the canvas is never a null pixmap, even before the first layout.
  const QSize size = this->size().expandedTo(QSize(1, 1));
  if (canvas_.size() != size) canvas_ = QPixmap(size);
  canvas_.fill(oleColor(buttonColor_));
  QPainter p(&canvas_);
  // PictureBack goes at the top left at its own size, under the state picture.
  if (pictureBack_ && !pictureBack_->isNull()) p.drawPixmap(0, 0, *pictureBack_);
  if (style_ == 1) drawButtonPicture(p);
  p.end();
  update();
}

void Button::drawButtonPicture(QPainter& p) {
  // A press wins over hover; hover shows PictureOver only while not selected, and selected shows
  // PictureDisabled.
  const Picture* chosen = &pictureNormal_;
  if (pressed_) chosen = &pictureDown_;
  else if (hover_ && !selected_) chosen = &pictureOver_;
  else if (selected_) chosen = &pictureDisabled_;
  if (!*chosen) chosen = &pictureNormal_;  // no picture: fall back to the normal one
  if (!*chosen || (*chosen)->isNull()) return;  // none, or an empty picture
  const QPixmap& pic = **chosen;

  // Placement uses the counted size, not the pixmap's: a 74 px picture in a 100 px button counts
  // 75, so x = floor(25 / 2) = 12; the picture is still drawn at its real size.
  const QSize counted = countedSize(pic.size());
  const int w = counted.width(), h = counted.height();
  const int sw = width(), sh = height();
  // Int() of a half: floor division.
  const auto half = [](int v) { return int(std::floor(v / 2.0)); };
  // Centring rounds down also below zero: a picture 5 px wider than the button gives floor(-2.5) =
  // -3, where integer division would give -2.
  int x = 0, y = 0;
  switch (pictureAlign_) {
    case 0: x = half(sw - w); y = half(sh - h); break;
    case 1: x = half(sw - w); y = 3; break;
    case 2: x = half(sw - w); y = sh - h - 4; break;
    case 3: x = 3; y = half(sh - h); break;
    case 4: x = sw - w - 4; y = half(sh - h); break;
    // Any other PictureAlign draws at the top left.
    default: break;
  }
  // Pixels of the mask colour become transparent in a copy; the stored picture is unchanged.
  if (useMaskColor_) {
    QPixmap masked = pic;
    masked.setMask(pic.createMaskFromColor(oleColor(maskColor_), Qt::MaskInColor));
    p.drawPixmap(x, y, masked);
  } else {
    p.drawPixmap(x, y, pic);
  }
}

void Button::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, canvas_);
}

// The canvas is redrawn at the new size.
void Button::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  refresh();
}

// The press is kept for the double-click replay; button 2 does not take the pressed look, but
// every press raises MouseDown.
void Button::press(int button, int shift, float x, float y) {
  lastButton_ = button;
  lastShift_ = shift;
  lastX_ = x;
  lastY_ = y;
  if (button != 2) {
    pressed_ = true;
    refresh();
  }
  emit MouseDown(button, shift, x, y);
}

void Button::mousePressEvent(QMouseEvent* e) {
  press(buttonCode(e->button()), shiftCode(e->modifiers()), float(e->position().x()), float(e->position().y()));
}

// The replay uses the first press's button, modifiers and position, not this event's.
void Button::mouseDoubleClickEvent(QMouseEvent*) {
  // The second press of a double click: replay the last press, so that its
  // release clicks again.
  press(lastButton_, lastShift_, lastX_, lastY_);
}

void Button::mouseMoveEvent(QMouseEvent* e) {
  const float x = float(e->position().x()), y = float(e->position().y());
  const int shift = shiftCode(e->modifiers());
  // Only the move that enters raises MouseIn and starts the timer; leaving is found by
  // overTimerTick.
  if (inside(x, y) && !hover_) {
    overTimer_.start();
    hover_ = true;
    emit MouseIn(shift);
    refresh();
  }
  // MouseMove gets a mask of all held buttons (1 left, 2 right, 4 middle), not the single code
  // MouseDown gets.
  int buttons = 0;
  if (e->buttons() & Qt::LeftButton) buttons |= 1;
  if (e->buttons() & Qt::RightButton) buttons |= 2;
  if (e->buttons() & Qt::MiddleButton) buttons |= 4;
  emit MouseMove(buttons, shift, x, y);
}

void Button::mouseReleaseEvent(QMouseEvent* e) {
  const int button = buttonCode(e->button());
  const int shift = shiftCode(e->modifiers());
  const float x = float(e->position().x()), y = float(e->position().y());
  // Any release ends the pressed look; only a release inside, and not of button 2, raises Click,
  // while a release outside drops the click but still raises MouseUp.
  pressed_ = false;
  if (button != 2) {
    refresh();
    if (inside(x, y)) {
      const QPointer<Button> alive(this);
      emit Click();
      if (!alive) return;  // the click closed the window that held the button
    }
  }
  emit MouseUp(button, shift, x, y);
}

void Button::overTimerTick() {
  // Still under the pointer: the timer keeps polling.
  if (widgetUnderPointer() == this) return;
  overTimer_.stop();
  hover_ = false;
  // MouseOut gets the modifiers of the last press, not the current ones.
  emit MouseOut(lastShift_);
  refresh();
  if (pressed_) {
    // The press goes on, but the button shows its unpressed look.
    pressed_ = false;
    refresh();
    // Set back without a redraw, so the canvas keeps the normal look until the pointer re-enters,
    // when the hover refresh shows PictureDown again.
    pressed_ = true;
  }
}

}  // namespace bw::skin

#include "shaping.h"

#include "art.h"
#include "button.h"
#include "olecolor.h"
#include "x11window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace bw::skin {

QRegion regionFromImage(const QImage& source, QRgb key) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const QRgb k = key | 0xFF000000u;
  const int w = image.width();
  std::vector<QRect> rects;
  std::vector<QRect> row;
  std::size_t band = 0;  // first rectangle of the band the last row went into
  for (int y = 0; y < image.height(); ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    row.clear();
    int x = 0;
    while (x < w) {
      while (x < w && (pixels[x] | 0xFF000000u) == k) ++x;
      const int start = x;
      while (x < w && (pixels[x] | 0xFF000000u) != k) ++x;
      if (x > start) row.emplace_back(start, y, x - start, 1);
    }
    if (row.empty()) continue;
    // A row with the same runs as the band just above it extends that band.
    const bool extends = band < rects.size() && rects.size() - band == row.size() &&
                         rects[band].bottom() == y - 1 &&
                         std::equal(row.begin(), row.end(), rects.begin() + std::ptrdiff_t(band),
                                    [](const QRect& a, const QRect& b) {
                                      return a.left() == b.left() && a.right() == b.right();
                                    });
    if (extends) {
      for (std::size_t i = band; i < rects.size(); ++i) rects[i].setBottom(y);
    } else {
      band = rects.size();
      rects.insert(rects.end(), row.begin(), row.end());
    }
  }
  // Bands come top to bottom and runs left to right, the order setRects() takes.
  QRegion region;
  region.setRects(rects.data(), int(rects.size()));
  return region;
}

void makeFormTransparent(QWidget& window, quint32 key) {
  const QImage image = window.grab().toImage();
  window.setMask(regionFromImage(image, oleColor(key).rgb()));
}

SkinnedWindow::SkinnedWindow(const QString& skinName, quint32 key, WindowOptions options, QWidget* parent)
    : QWidget(parent), skin_(picture(skinName)), key_(key), inTaskbar_(options.inTaskbar) {
  // A window without a task-bar button is a utility window to the window
  // manager (declared before each showing), not a Qt tool window: Qt makes a
  // tool window transient for the whole program, and a window manager that
  // hides the utility windows of inactive programs (KWin) would then hide it
  // while a window the program showed after it is active.
  Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
  if (options.topmost) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
  setFixedSize(skin_.isNull() ? QSize(1, 1) : skin_.size());
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SkinnedWindow::setTopmost(bool on) {
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
  // One native window for the life of the window: a dialog may be transient
  // for it. QWidget::setWindowFlags would replace it (and hide the window);
  // the flags go to the widget and to its native window as they stand, and
  // the window manager learns the new state from the native window.
  const Qt::WindowFlags flags = windowFlags() ^ Qt::WindowStaysOnTopHint;
  overrideWindowFlags(flags);
  if (QWindow* native = windowHandle()) {
    native->setFlags(flags);
    // Qt writes the window types of the flags again.
    if (!inTaskbar_) declareUtilityWindow(*this);
  }
}

void SkinnedWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, skin_);
}

void SkinnedWindow::showEvent(QShowEvent* event) {
  // Before the window is mapped; a change of its flags gives it Qt's types again.
  if (!inTaskbar_) declareUtilityWindow(*this);
  if (!shaped_) makeTransparent();
  QWidget::showEvent(event);
}

QRegion SkinnedWindow::shape() const {
  if (!mask().isEmpty()) return mask();
  if (skinShape_.isEmpty())
    skinShape_ = skin_.isNull() ? QRegion(rect()) : regionFromImage(skin_.toImage(), oleColor(key_).rgb());
  return skinShape_;
}

void SkinnedWindow::mousePressEvent(QMouseEvent* event) {
  // The drag waits for the pointer to move, so that clicks and double clicks
  // on the background reach the window.
  pressed_ = true;
  dragging_ = false;
  pressAt_ = event->globalPosition().toPoint();
  emit backgroundPressed(event->button());
}

void SkinnedWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->globalPosition().toPoint();
  if (pressed_ && event->buttons() != Qt::NoButton &&
      (at - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
    pressed_ = false;
    // The window moves itself, keeping the place pressed under the pointer
    // (a window manager's move would start from where the pointer is now,
    // the drag distance away from that place, and the window would trail).
    dragging_ = true;
    dragOffset_ = pressAt_ - pos();
  }
  if (dragging_ && event->buttons() != Qt::NoButton) move(at - dragOffset_);
}

void SkinnedWindow::mouseReleaseEvent(QMouseEvent*) {
  pressed_ = false;
  dragging_ = false;
}

void SkinnedWindow::mouseDoubleClickEvent(QMouseEvent*) {
  pressed_ = false;  // the second press of a double click starts no drag
  emit backgroundDoubleClicked();
}

void SkinnedWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  emit moved();
}

void SkinnedWindow::closeWith(Button* button) { closeButton_ = button; }

void SkinnedWindow::closeEvent(QCloseEvent* event) {
  if (!closeButton_) {
    QWidget::closeEvent(event);
    return;
  }
  // The program hides or unloads the window through its model; a close that
  // only hid it here would be undone by the next look at the model.
  event->ignore();
  if (closeButton_->isVisibleTo(this) && closeButton_->isEnabled()) emit closeButton_->Click();
}

}  // namespace bw::skin

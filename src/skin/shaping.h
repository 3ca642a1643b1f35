#pragma once
// Shaped windows: a frameless window drawn from a skin picture, whose pixels of
// one key colour are holes (a window mask, which needs no compositor), moved by
// dragging its background.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>

namespace bw::skin {

class Button;

// The region of the pixels of `image` whose colour is not exactly `key`
// (alpha ignored): each maximal run of such pixels in a row is one rectangle.
QRegion regionFromImage(const QImage& image, QRgb key);

// MakeFormTransparent: cuts the window to the pixels of its current image
// (skin and controls as drawn now) that differ from the key colour. `key` is a
// stored colour (0x00BBGGRR or a system colour).
void makeFormTransparent(QWidget& window, quint32 key);

struct WindowOptions {
  bool topmost = false;        // kept above other windows
  bool inTaskbar = true;       // has a task-bar button
};

// Base of the ten shaped windows. It takes the size of its skin, paints it as
// its background, cuts itself with makeFormTransparent() when first shown, and
// is dragged by its background with any mouse button. The drag starts once
// the pointer has moved past the drag distance with the button held, so that
// clicks and double clicks on the background reach the window; from then on
// the window keeps the point that was pressed under the pointer.
class SkinnedWindow : public QWidget {
  Q_OBJECT
 public:
  // `skinName` is a picture of art.h; `key` a stored colour (0x00BBGGRR).
  SkinnedWindow(const QString& skinName, quint32 key, WindowOptions options, QWidget* parent = nullptr);

  const QPixmap& skin() const { return skin_; }
  quint32 keyColor() const { return key_; }
  // Cuts the shape again from what the window shows now.
  void makeTransparent() { makeFormTransparent(*this, key_); shaped_ = true; }
  // Kept above other windows or not, in the same native window.
  void setTopmost(bool on);
  // Whether the window has a task-bar button.
  bool inTaskbar() const { return inTaskbar_; }
  // The window's shape in its own coordinates: its cut when it has been
  // shown, else the skin's pixels that are not the key colour.
  QRegion shape() const;

  // The window manager's close (Alt+F4, its menu, a task bar's close) presses
  // this button, the window's own close, so that the window closes as the
  // program closes it. While that button is hidden or disabled the window
  // stays. A window without one closes as any widget does.
  void closeWith(Button* button);

 signals:
  // The background was pressed (a drag may follow) or double-clicked.
  void backgroundPressed(Qt::MouseButton button);
  void backgroundDoubleClicked();
  // The window changed its place on the screen.
  void moved();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QPointer<Button> closeButton_;
  QPixmap skin_;
  quint32 key_;
  bool inTaskbar_;
  bool shaped_ = false;
  bool pressed_ = false;   // a press on the background, no drag yet
  bool dragging_ = false;  // the window follows the pointer
  QPoint pressAt_;         // global place of that press
  QPoint dragOffset_;      // that press from the window's top left
  mutable QRegion skinShape_;
};

}  // namespace bw::skin

#pragma once
// Slider: the skinned slider of the player and the playlist. A track picture,
// a progress picture that fills the track up to the thumb, and a thumb with
// three pictures (normal, pointer over, pressed). Dragging the thumb or
// clicking the track changes Value and raises Change; assignments to Value
// from outside are ignored while the thumb is held.
#include <QColor>
#include <QPixmap>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

namespace bw::skin {

class Slider : public QWidget {
  Q_OBJECT
 public:
  // A new slider: 7 x 80 pixels (vertical shape), Max 100, thumb 9 x 9.
  explicit Slider(QWidget* parent = nullptr);

  // Stored properties by their stored names ("PictureBack", "MouseIcon",
  // "PictureProgress", "BarDown", "BarOver", "Bar", "BackColor", "Min", "Max",
  // "LargeChange", "Value", "Position"); what is missing takes its default.
  void load(const QVariantMap& stored);
  QVariantMap save() const;

  QPixmap mouseIcon() const { return mouseIcon_; }
  void setMouseIcon(const QPixmap& icon);
  quint32 backColor() const { return backColor_; }  // 0x00BBGGRR or a system colour
  void setBackColor(quint32 color);
  int position() const { return position_; }  // 0 vertical, anything else horizontal
  // Also exchanges the control's width and height, on every assignment.
  void setPosition(int position);
  QPixmap bar() const { return bar_.picture; }
  void setBar(const QPixmap& picture);
  QPixmap barDown() const { return barDown_.picture; }
  void setBarDown(const QPixmap& picture);
  QPixmap barOver() const { return barOver_.picture; }
  void setBarOver(const QPixmap& picture);
  int maximum() const { return max_; }  // `Max`
  void setMaximum(int max);
  int minimum() const { return min_; }  // `min`
  void setMinimum(int min);
  int largeChange() const { return largeChange_; }
  void setLargeChange(int step);  // taken only when below Max
  QPixmap pictureBack() const { return back_.picture; }
  void setPictureBack(const QPixmap& picture);
  QPixmap pictureProgress() const { return back1_.picture; }
  void setPictureProgress(const QPixmap& picture);
  int value() const { return value_; }
  // Taken only when min <= value <= Max and the thumb is not held; raises no Change.
  void setValue(int value);

  // Distance in pixels from the start of the track to the thumb's leading edge.
  int thumbPosition() const { return thumb_; }
  bool thumbHeld() const { return pressed_; }

 signals:
  void Change(int value);
  void MouseDown(int button, int shift, float x, float y);
  void MouseUp(int button, int shift, float x, float y);
  void MouseMove(int button, int shift, float x, float y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // One of the inner picture boxes: a size, a background colour and a picture
  // shown at its top-left corner.
  struct Box {
    QSize size;
    QColor color;
    QPixmap picture;
    QImage image() const;
  };
  bool horizontal() const { return position_ != 0; }
  int trackLength() const;  // W (or H)
  int thumbLength() const;  // bw (or bh)
  void positionToValue();
  void drawSlider(int state, bool recompute);
  int thumbFromPointer(double pos) const;
  void overTimerTick();
  void handleResize();

  int thumb_ = 0;
  bool grab_ = false;
  int min_ = 0;
  int max_ = 100;
  int value_ = 0;
  bool hover_ = false;
  bool pressed_ = false;
  qint16 largeChange_ = 0;
  int position_ = 0;
  quint32 backColor_;
  Box back_, back1_, bar_, barOver_, barDown_;  // picBack, picBack1, picBar, picBarOver, picBarDown
  QPixmap mouseIcon_;
  QImage canvas_;  // picBack's kept image
  QTimer overTimer_;
};

}  // namespace bw::skin

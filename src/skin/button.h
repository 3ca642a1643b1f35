#pragma once
// Button: the skinned push button behind every button of the program. It has
// no caption: it shows its background (colour and PictureBack) and, with
// Style 1, one of four state pictures chosen from the mouse state, and raises
// Click when a press of the left or middle button is released inside it.
#include <QPixmap>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

namespace bw::skin {

class Button : public QWidget {
  Q_OBJECT
 public:
  // A state picture: std::nullopt is no picture at all (nothing stored), a
  // null QPixmap an empty picture (what a new button or reset() holds).
  using Picture = std::optional<QPixmap>;

  // A new button: Style 0, no mask colour, centred, empty state pictures,
  // ButtonColor taken from the parent's background.
  explicit Button(QWidget* parent = nullptr);

  // Stored properties by their stored names ("Style", "UseMaskColor",
  // "PictureAlign", "PictureBack", "PictureNormal", "PictureDisabled",
  // "PictureDown", "PictureOver", "MouseIcon", "ButtonColor", "Selected",
  // "MaskColor", "MousePointer"); what is missing takes its default. Pictures
  // are QPixmap values, colours 0x00BBGGRR (or system colours) as uint.
  void load(const QVariantMap& stored);
  // The stored properties that differ from their defaults.
  QVariantMap save() const;

  // Redraws the control.
  void refresh();
  // Empties the four state pictures and the pointer picture; no redraw.
  void reset();

  int pictureAlign() const { return pictureAlign_; }  // 0 centre, 1 top, 2 bottom, 3 left, 4 right
  void setPictureAlign(int align);
  quint32 buttonColor() const { return buttonColor_; }
  void setButtonColor(quint32 color);
  bool selected() const { return selected_; }  // True shows the disabled look
  void setSelected(bool on);
  quint32 maskColor() const { return maskColor_; }
  void setMaskColor(quint32 color);
  int mousePointer() const { return mousePointer_; }
  void setMousePointer(int pointer);
  QPixmap mouseIcon() const { return mouseIcon_; }
  void setMouseIcon(const QPixmap& icon);
  Picture pictureBack() const { return pictureBack_; }
  void setPictureBack(const Picture& picture);
  Picture pictureNormal() const { return pictureNormal_; }
  void setPictureNormal(const Picture& picture);
  Picture pictureDisabled() const { return pictureDisabled_; }
  void setPictureDisabled(const Picture& picture);
  Picture pictureDown() const { return pictureDown_; }
  void setPictureDown(const Picture& picture);
  Picture pictureOver() const { return pictureOver_; }
  void setPictureOver(const Picture& picture);
  int buttonStyle() const { return style_; }  // the stored "Style": 1 draws the state pictures
  void setButtonStyle(int style);
  bool useMaskColor() const { return useMaskColor_; }
  void setUseMaskColor(bool on);

  // Sets Style 1 and the four state pictures in one go.
  void setPictures(const QPixmap& normal, const QPixmap& over, const QPixmap& down, const QPixmap& disabled);

  // The size at which a picture counts when it is placed: its extent in
  // HIMETRIC divided by 26.1, so from 74 pixels on it counts one pixel more.
  static QSize countedSize(const QSize& pixels);

 signals:
  void Click();
  void MouseDown(int button, int shift, float x, float y);
  void MouseMove(int button, int shift, float x, float y);
  void MouseUp(int button, int shift, float x, float y);
  void MouseIn(int shift);
  void MouseOut(int shift);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void press(int button, int shift, float x, float y);
  void overTimerTick();
  void drawButtonPicture(class QPainter& painter);
  void applyPointer();
  bool inside(float x, float y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }

  bool pressed_ = false;
  bool hover_ = false;
  bool selected_ = false;
  int lastButton_ = 0;
  int lastShift_ = 0;
  float lastX_ = 0;
  float lastY_ = 0;
  int style_ = 0;
  bool useMaskColor_ = false;
  int pictureAlign_ = 0;
  Picture pictureNormal_, pictureDown_, pictureOver_, pictureDisabled_;
  Picture pictureBack_;
  quint32 buttonColor_;
  quint32 maskColor_;
  int mousePointer_ = 0;
  QPixmap mouseIcon_;
  QTimer overTimer_;  // OverTimer: watches for the pointer leaving
  QPixmap canvas_;    // what the last refresh drew
};

}  // namespace bw::skin

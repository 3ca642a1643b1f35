#pragma once
// A one-line label whose text always fits its box: it shrinks its font down
// to a smallest size, then elides the rest with "…"; it never cuts a letter.
// Multi-line texts are fitted line by line.
#include <QLabel>

namespace bw::skin {

class FitLabel : public QLabel {
  Q_OBJECT
 public:
  explicit FitLabel(QWidget* parent = nullptr);

  // The smallest point size the font shrinks to before eliding; equal to the
  // font's size, the label only elides.
  void setMinimumPointSize(qreal points) { minimumPointSize_ = points; update(); }
  // The same for a font whose size is set in pixels.
  void setMinimumPixelSize(int pixels) { minimumPixelSize_ = pixels; update(); }
  void setElideMode(Qt::TextElideMode mode) { elide_ = mode; update(); }

  // What is drawn: the font, and the lines as drawn.
  struct Fitted {
    QFont font;
    QStringList lines;
  };
  Fitted fitted() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qreal minimumPointSize_ = 0;  // 0: only elide
  int minimumPixelSize_ = 0;    // 0: only elide
  Qt::TextElideMode elide_ = Qt::ElideRight;
};

}  // namespace bw::skin

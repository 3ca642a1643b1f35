#include "fitlabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace bw::skin {

FitLabel::FitLabel(QWidget* parent) : QLabel(parent) {}

FitLabel::Fitted FitLabel::fitted() const {
  const int width = std::max(0, contentsRect().width() - 2 * margin() - 2 * std::max(indent(), 0));
  QString t = text();
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  const QStringList lines = t.split(u'\n');
  const auto widest = [&lines](const QFont& f) {
    const QFontMetrics m(f);
    int w = 0;
    for (const QString& l : lines) w = std::max(w, m.horizontalAdvance(l));
    return w;
  };
  QFont f = font();
  if (minimumPointSize_ > 0 && f.pointSizeF() > 0) {
    while (widest(f) > width && f.pointSizeF() - 0.5 >= minimumPointSize_) f.setPointSizeF(f.pointSizeF() - 0.5);
  } else if (minimumPixelSize_ > 0 && f.pixelSize() > 0) {
    // A font set in pixels (a style sheet's "px") shrinks a pixel at a time.
    while (widest(f) > width && f.pixelSize() - 1 >= minimumPixelSize_) f.setPixelSize(f.pixelSize() - 1);
  }
  Fitted out{f, {}};
  const QFontMetrics m(f);
  for (const QString& l : lines) out.lines << (m.horizontalAdvance(l) > width ? m.elidedText(l, elide_, width) : l);
  return out;
}

void FitLabel::paintEvent(QPaintEvent* event) {
  if (!pixmap().isNull()) {
    QLabel::paintEvent(event);
    return;
  }
  QFrame::paintEvent(event);
  const Fitted f = fitted();
  QPainter p(this);
  p.setFont(f.font);
  QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  style()->drawItemText(&p, r, int(alignment()), palette(), isEnabled(), f.lines.join(u'\n'), foregroundRole());
}

}  // namespace bw::skin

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
  // The font shrinks in the unit it is set in: half a point at a time, or a
  // pixel at a time for a font set in pixels (a style sheet's "px").
  const bool inPoints = f.pointSizeF() > 0;
  const qreal smallest = inPoints ? minimumPointSize_ : qreal(minimumPixelSize_);
  const qreal step = inPoints ? 0.5 : 1;
  const auto size = [&] { return inPoints ? f.pointSizeF() : qreal(f.pixelSize()); };
  const auto resize = [&](qreal s) { inPoints ? f.setPointSizeF(s) : f.setPixelSize(qRound(s)); };
  if (smallest > 0 && size() > 0) {
    while (widest(f) > width && size() - step >= smallest) resize(size() - step);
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

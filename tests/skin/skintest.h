#pragma once
// Shared bits of the skin tests: the application object and plain pictures.
#include <QApplication>
#include <QPixmap>
#include <QWidget>

namespace bw::test {

// The application object, made for the whole test run (qtenv.cpp) and
// removed before the program's exit handlers run.
inline QApplication& qtApp() { return *qApp; }

inline QPixmap solid(int w, int h, QColor c) {
  QPixmap p(w, h);
  p.fill(c);
  return p;
}

// The colour a widget shows at a point.
inline QRgb shown(QWidget& w, QPoint at) { return w.grab().toImage().pixel(at) | 0xFF000000u; }

}  // namespace bw::test

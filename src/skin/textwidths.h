#pragma once
// Widths of texts in a font, each measured once. The program measures a list's
// lines for its scroll extent and the list view measures the same lines for
// its rows; shaping a long line is costly, so the width of a text in a font is
// remembered and read back the second time. A table holds the widths of one
// font; it is emptied when it grows past a bound, so it never holds more than
// a few lists' worth of lines. Tables are per thread.
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

namespace bw::skin {

class TextWidths {
 public:
  explicit TextWidths(const QFont& font);

  // QFontMetrics(font).horizontalAdvance(text), measured once per text.
  int advance(const QString& text);
  const QFontMetrics& metrics() const { return metrics_; }

  // Forgets every remembered width of this thread (every font).
  static void forgetAll();

  // The most widths one font's table keeps before it is emptied.
  static constexpr qsizetype kMaxTexts = qsizetype(1) << 19;

 private:
  QFontMetrics metrics_;
  QHash<QString, int>* table_;
};

}  // namespace bw::skin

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
#include <QList>
#include <QString>
#include <QStringList>

namespace bw::skin {

class TextWidths {
 public:
  explicit TextWidths(const QFont& font);

  // QFontMetrics(font).horizontalAdvance(text), measured once per text.
  int advance(const QString& text);
  // The advances of many texts, in order. The texts not yet remembered are
  // measured on several threads when there are many of them, and remembered
  // in this thread's table.
  QList<int> advances(const QStringList& texts);
  const QFontMetrics& metrics() const { return metrics_; }

  // Forgets every remembered width of this thread (every font).
  static void forgetAll();

  // The most widths one font's table keeps before it is emptied.
  static constexpr qsizetype kMaxTexts = qsizetype(1) << 19;
  // From this many texts to measure on, a batch is shared among threads.
  static constexpr qsizetype kParallelFrom = 2048;

 private:
  void remember(const QString& text, int width);

  QFont font_;
  QFontMetrics metrics_;
  QHash<QString, int>* table_;
};

}  // namespace bw::skin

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

  // A width no smaller than advance(text), found without shaping the text:
  // the remembered width, else the sum of its characters' own advances and of
  // what each pair of neighbours adds when shaped alone (kerning only ever
  // adds that much). -1 for a text the sum does not cover: characters outside
  // Latin-1 or not in the font itself, marks, ligatures, a font with spacing.
  int bound(const QString& text);
  // advance(text) when it is more than `floor`; otherwise a width no more
  // than `floor` (the text is shaped only when its bound is above `floor`).
  int advanceAbove(const QString& text, int floor);
  // The widest advance among the texts (0 for none), the same as the largest
  // of advances(texts), shaping only the texts whose bounds could beat the
  // widest found.
  int widest(const QStringList& texts);
  const QFontMetrics& metrics() const { return metrics_; }

  // Forgets every remembered width of this thread (every font).
  static void forgetAll();

  // The most widths one font's table keeps before it is emptied.
  static constexpr qsizetype kMaxTexts = qsizetype(1) << 19;
  // From this many texts to measure on, a batch is shared among threads.
  static constexpr qsizetype kParallelFrom = 2048;

 private:
  void remember(const QString& text, int width);

  struct Sums;
  static Sums& sumsFor(const QFont& font);

  QFont font_;
  QFontMetrics metrics_;
  QHash<QString, int>* table_;
  Sums* sums_;
};

}  // namespace bw::skin

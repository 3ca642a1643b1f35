#include "listextent.h"

namespace bw {

int MeasureTextWidth(platform::TextMetrics& metrics, const platform::FontSpec& font, const QString& text,
                     int& width, int& height) {
  const int cx = metrics.textWidth(text, font);
  if (cx < 0) return -1;
  width = cx + 10;
  const int cy = metrics.textHeight(font);
  if (cy >= 0) height = cy;
  return cx;
}

void SetListHScroll(ListBox& list, platform::TextMetrics& metrics, const platform::FontSpec& font) {
  // The lines are measured together; the extent is then taken from their
  // widths in order. An empty list measures an empty text.
  const QList<int> cx = list.count() > 0 ? metrics.textWidths(list.items(), font)
                                         : QList<int>{metrics.textWidth(QString(), font)};
  int width = 0;
  // As MeasureTextWidth: a failed measurement leaves the width it had.
  const auto measured = [&width](int w) {
    if (w >= 0) width = w + 10;
  };
  measured(cx[0]);
  int m = width;
  for (const int w : cx) {
    measured(w);
    if (width > m) m = width + 10;
  }
  list.hScrollExtent = m;
}

}  // namespace bw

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
  int width = 0, height = 0;
  // An empty list measures an empty text.
  MeasureTextWidth(metrics, font, list.count() > 0 ? list.item(0) : QString(), width, height);
  int m = width;
  for (qsizetype i = 0; i < list.count(); ++i) {
    // A failed measurement leaves the previous item's width in `width`.
    MeasureTextWidth(metrics, font, list.item(i), width, height);
    if (width > m) m = width + 10;
  }
  list.hScrollExtent = m;
}

}  // namespace bw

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
  // The extent is taken from the lines' widths in order; an empty list
  // measures an empty text. It grows only at a line wider than the extent so
  // far allows, so a line's exact width is needed only when it may be more
  // than that: the metrics spare themselves the rest.
  const QStringList& lines = list.items();
  int width = 0;
  // As MeasureTextWidth: a failed measurement leaves the width it had.
  const auto measured = [&width](int w) {
    if (w >= 0) width = w + 10;
  };
  measured(metrics.textWidth(lines.isEmpty() ? QString() : lines.first(), font));
  int m = width;
  for (const QString& line : lines) {
    measured(metrics.textWidthAbove(line, font, m - 10));
    if (width > m) m = width + 10;
  }
  list.hScrollExtent = m;
}

}  // namespace bw

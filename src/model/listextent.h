#pragma once
// The horizontal scroll extent of a list box, from the widths of its items'
// texts in the list's font, so that a horizontal scroll bar reaches the end of
// the widest line.
#include "model/controls.h"
#include "platform/ports.h"

namespace bw {

// Measures `text` in `font`. On success `width` becomes the text's width plus
// 10 pixels, `height` the line's height, and the result is the bare width;
// -1 when the text cannot be measured (width and height keep their values).
int MeasureTextWidth(platform::TextMetrics& metrics, const platform::FontSpec& font,
                     const QString& text, int& width, int& height);

// Sets list.hScrollExtent: the first item's width plus 10, raised to a later
// item's width plus 20 whenever that item is wider than the running value.
void SetListHScroll(ListBox& list, platform::TextMetrics& metrics,
                    const platform::FontSpec& font = {});

}  // namespace bw

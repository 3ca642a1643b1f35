// The horizontal extent of list boxes.
#include "model/listextent.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(ListExtent, ExtentFromItemWidths) {
  struct Case {
    const char* name;
    // A width of -1 makes the fake metrics report a failed measurement. The item is still in the
    // list.
    QList<int> widths;  // one item per width; -1 = cannot be measured
    int extent;
  } cases[] = {
      {"empty list", {}, 10},
      {"one item", {100}, 110},
      {"100 105 108", {100, 105, 108}, 125},  // 108 + 10 is not above 125
      {"130 then 100", {130, 100}, 140},
      {"100 then 130", {100, 130}, 150},
      {"first fails", {-1, 50}, 70},
      {"later fails: previous width counts", {100, 120, -1}, 140},
  };
  // Each case builds a list whose items get the given widths from the fake metrics. SetListHScroll
  // must set hScrollExtent to the expected value.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::FakeTextMetrics metrics;
    ListBox list;
    for (int i = 0; i < c.widths.size(); ++i) {
      const QString text = QStringLiteral("item %1").arg(i);
      metrics.widths.insert(text, c.widths[i]);
      list.addItem(text);
    }
    const quint64 revision = list.revision();
    SetListHScroll(list, metrics);
    EXPECT_EQ(list.hScrollExtent, c.extent);
    // An unchanged revision shows that measuring never rewrites the items.
    EXPECT_EQ(list.revision(), revision);  // the items are untouched
  }
}

TEST(ListExtent, MeasureGivesWidthWithMarginAndHeight) {
  test::FakeTextMetrics metrics;
  metrics.widths.insert(QStringLiteral("D:\\a.wav"), 42);
  metrics.widths.insert(QStringLiteral("bad"), -1);
  // The outputs are primed with 1 and 2 so the call can be seen to overwrite them on success and
  // leave them alone on failure.
  int width = 1, height = 2;
  EXPECT_EQ(MeasureTextWidth(metrics, {}, QStringLiteral("D:\\a.wav"), width, height), 42);
  // The return value is the raw width; the output width adds a margin, 42 + 10 = 52.
  EXPECT_EQ(width, 52);
  EXPECT_EQ(height, metrics.lineHeight);
  width = 1;
  height = 2;
  // A failed measurement returns -1 and leaves both outputs as they were.
  EXPECT_EQ(MeasureTextWidth(metrics, {}, QStringLiteral("bad"), width, height), -1);
  EXPECT_EQ(width, 1);
  EXPECT_EQ(height, 2);
}

}  // namespace
}  // namespace bw

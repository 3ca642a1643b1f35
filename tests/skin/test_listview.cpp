// Result lists show whole lines: rows as wide as the widest line, measured in
// the list's own font, and a horizontal scroll bar that reaches its end.
#include "skin/listview.h"
#include "skintest.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QStringListModel>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace bw {
namespace {

int widest(const QWidget& w, const QStringList& lines) {
  int m = 0;
  for (const QString& l : lines) m = std::max(m, QFontMetrics(w.font()).horizontalAdvance(l));
  return m;
}

// What the view lets the user reach: the row width and the scroll bar's range.
void expectWholeLines(skin::ListView& view, const QStringList& lines) {
  QCoreApplication::processEvents();
  const int need = widest(view, lines);
  EXPECT_GE(view.extent(), need);
  EXPECT_LE(view.extent(), need + 40) << "extent far wider than the widest line";
  if (!lines.isEmpty()) {
    EXPECT_GE(view.visualRect(view.model()->index(0, 0)).width(), need);
  }
  const int viewport = view.viewport()->width();
  EXPECT_GE(view.horizontalScrollBar()->maximum() + viewport, need);
  EXPECT_EQ(view.horizontalScrollBar()->maximum() > 0, view.extent() > viewport);
}

TEST(ListView, RowsAndScrollBarFollowTheWidestLineThroughEveryChange) {
  // The view is shown at 200 x 120 so that its viewport has a real width; the scroll-bar check in
  // expectWholeLines compares against that width.
  skin::ListView view;
  view.resize(200, 120);
  view.show();
  QStringListModel model;
  view.setModel(&model);
  QStringList lines;
  const QString longLine = QStringLiteral("D:\\Audio\\Proyectos\\Sesiones de grabación 2026\\Batería\\Toma 12 - bombo.wav");
  // Each appended line goes into the model and into the expected list, so the two stay in the same
  // order; the removal step relies on that order.
  const auto append = [&](const QString& text) {
    const int at = model.rowCount();
    model.insertRows(at, 1);
    model.setData(model.index(at), text);
    lines << text;
  };

  // The steps run in order on one view and one model, and each depends on the rows left by the one
  // before. The model holds a.wav, b.wav, the long line and c.wav before row 2, the long line, is
  // removed, so the widest line must shrink back.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"empty", [] {}},
      {"short lines", [&] { append(QStringLiteral("a.wav")); append(QStringLiteral("b.wav")); }},
      {"a long line added", [&] { append(longLine); }},
      {"shorter lines after it", [&] { append(QStringLiteral("c.wav")); }},
      {"the long line removed", [&] { model.removeRows(2, 1); lines.removeAt(2); }},
      {"everything replaced", [&] { lines = {longLine + longLine}; model.setStringList(lines); }},
      {"emptied", [&] { lines.clear(); model.setStringList(lines); }},
  };
  // SCOPED_TRACE labels any failure inside expectWholeLines with the step that caused it.
  for (const auto& [name, change] : steps) {
    SCOPED_TRACE(name);
    change();
    expectWholeLines(view, lines);
  }
}

TEST(ListView, NeverNarrowerThanAMinimumExtentAndMeasuresInItsOwnFont) {
  skin::ListView view;
  view.resize(200, 120);
  QStringListModel model({QStringLiteral("D:\\Audio\\uno.wav")});
  view.setModel(&model);
  // The single short line is narrower than 900, so the minimum decides the extent exactly.
  view.setMinimumExtent(900);
  EXPECT_EQ(view.extent(), 900);
  view.setMinimumExtent(0);
  const int small = view.extent();
  QFont big = view.font();
  big.setPointSize(big.pointSize() * 3);
  view.setFont(big);
  // The view is never shown; the extent must still follow its own font. Tripling the point size
  // has to more than double the width measured with the normal font.
  EXPECT_GT(view.extent(), small * 2);
}

}  // namespace
}  // namespace bw

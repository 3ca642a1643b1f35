/*
 * ListView gives every row one width, its extent: the widest display text of column 0 plus margins
 * and a check box, or more if the model's header size hint or the minimum extent asks for it, so
 * the horizontal scroll bar reaches the end of the longest row. widest_ grows as rows are inserted
 * or their text changes, and is measured afresh on reset, removal and font or style change. Each
 * change compares the extent before and after and, when it moved, schedules a layout in which
 * Delegate hands the new width to every row.
 */
#include "listview.h"

#include <QEvent>
#include <algorithm>
#include <QFontMetrics>
#include <QStyledItemDelegate>

#include "textwidths.h"

namespace bw::skin {

namespace {
constexpr int kMargin = 12;  // text margins of a row, both sides, and a little air
}

// Every row is as wide as the list's extent and one line high.
class ListView::Delegate final : public QStyledItemDelegate {
 public:
  explicit Delegate(ListView& view) : QStyledItemDelegate(&view), view_(view) {}
  // The height is the style's hint or one line of the view's font plus 2, whichever is taller; the
  // width never drops below 1.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    const int height = std::max(base.height(), view_.fontMetrics().height() + 2);
    return {std::max(view_.extent(), 1), height};
  }

 private:
  ListView& view_;
};

ListView::ListView(QWidget* parent) : QListView(parent) {
  setUniformItemSizes(true);
  setTextElideMode(Qt::ElideNone);
  setWordWrap(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setItemDelegate(new Delegate(*this));
}

void ListView::setModel(QAbstractItemModel* m) {
  // Every connection from the old model to this view goes before the new model is set.
  if (model()) disconnect(model(), nullptr, this, nullptr);
  QListView::setModel(m);
  if (m) {
    connect(m, &QAbstractItemModel::modelReset, this, [this] {
      readHeader();
      measureAll();
    });
    // A removed row may have been the widest, so all rows are measured again.
    connect(m, &QAbstractItemModel::rowsRemoved, this, &ListView::measureAll);
    // Changed rows are only measured, which can widen the rows but never narrow them before a full
    // measure.
    connect(m, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& tl, const QModelIndex& br, const QList<int>& roles) {
              // A tick or a colour changes no width.
              if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) measure(tl.row(), br.row());
            });
    connect(m, &QAbstractItemModel::headerDataChanged, this, &ListView::readHeader);
  }
  // Runs also for a null model, whose extent then comes from the minimum and kMargin alone.
  readHeader();
  measureAll();
}

void ListView::readHeader() {
  const int before = extent();
  // The width of section 0's horizontal header size hint is a floor for the extent; no hint gives
  // 0.
  modelExtent_ = model() ? model()->headerData(0, Qt::Horizontal, Qt::SizeHintRole).toSize().width() : 0;
  extentChanged(before);
  const QVariant tip = model() ? model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole) : QVariant();
  // An invalid tip leaves the current tool tip as it is.
  if (tip.isValid() && toolTip() != tip.toString()) setToolTip(tip.toString());
}

void ListView::setMinimumExtent(int pixels) {
  if (pixels == minimumExtent_) return;
  const int before = extent();
  minimumExtent_ = pixels;
  extentChanged(before);
}

int ListView::extent() const {
  // Only row 0 decides whether the rows have a check box, which adds 22 pixels.
  const int checkBox = model() && model()->rowCount() > 0 &&
                               model()->flags(model()->index(0, 0)).testFlag(Qt::ItemIsUserCheckable)
                           ? 22
                           : 0;
  // A widest text of 180 px with a check box gives 180 + 12 + 22 = 214, unless the minimum or the
  // header asks for more; an empty list gives at least 12.
  return std::max({minimumExtent_, modelExtent_, widest_ + kMargin + checkBox});
}

void ListView::changeEvent(QEvent* event) {
  QListView::changeEvent(event);
  // A new font or style changes every text width.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) measureAll();
}

void ListView::rowsInserted(const QModelIndex& parent, int start, int end) {
  QListView::rowsInserted(parent, start, end);
  // Only top-level rows are measured.
  if (!parent.isValid()) measure(start, end);
}

void ListView::measureAll() {
  const int before = extent();
  // Starting from 0 lets shorter texts narrow the rows; `before` was taken first, so the change is
  // still seen.
  widest_ = 0;
  const int rows = model() ? model()->rowCount() : 0;
  if (rows > 0) measure(0, rows - 1);
  extentChanged(before);
}

// Rows first to last, inclusive; widest_ only grows here.
void ListView::measure(int first, int last) {
  if (!model()) return;
  const int before = extent();
  QStringList lines;
  lines.reserve(last - first + 1);
  for (int row = first; row <= last; ++row) lines.append(model()->index(row, 0).data().toString());
  widest_ = std::max(widest_, TextWidths(font()).widest(lines));
  extentChanged(before);
}

void ListView::extentChanged(int before) {
  // The rows take the new width at the next layout.
  if (extent() != before) scheduleDelayedItemsLayout();
}

}  // namespace bw::skin

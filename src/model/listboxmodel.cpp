/*
 * Implements ListBoxModel. The list is reached only through `find_`, and the revisions, row count,
 * extent and tooltip last announced to the views are cached. `sync` compares these with the list
 * and emits the smallest Qt change: row inserts, a data change or a reset. It then passes the
 * list's `listIndex` to the followed selection. In the other direction, the selection handler and
 * `setData` write the user's row and ticks back into the list. `setData` also absorbs the revision
 * bump its own tick causes, so a later `sync` does not announce that tick again.
 */
#include "listboxmodel.h"

#include "model/satellites.h"

#include <QItemSelectionModel>

namespace bw {

// The lambda captures `list` by reference, so the list must outlive this model.
ListBoxModel::ListBoxModel(ListBox& list, QObject* parent)
    : ListBoxModel([&list]() -> ListBox* { return &list; }, parent) {}

ListBoxModel::ListBoxModel(std::function<ListBox*()> list, QObject* parent)
    : QAbstractListModel(parent), find_(std::move(list)) {
  // The views start with the list as it is now, and `remember` records its revisions, so the first
  // `sync` announces only later changes.
  ListBox* l = find_();
  seen_ = l;
  shown_ = l ? int(l->count()) : 0;
  extent_ = l ? l->hScrollExtent : 0;
  toolTip_ = l ? l->toolTip : QString();
  remember(l, ticks());
}

// A tick source set by `showTicks` wins. Otherwise the shown list counts as its own tick source
// only when it is a CheckListBox, because `dynamic_cast` yields null for a plain ListBox.
CheckListBox* ListBoxModel::ticks() const {
  if (ticks_) return ticks_();
  return dynamic_cast<CheckListBox*>(find_());
}

void ListBoxModel::remember(const ListBox* list, const CheckListBox* ticks) {
  // A null list or null ticks is recorded as revision 0.
  revision_ = list ? list->revision() : 0;
  rewrite_ = list ? list->rewriteRevision() : 0;
  seenTicks_ = ticks;
  ticksRevision_ = ticks ? ticks->revision() : 0;
}

void ListBoxModel::showTicks(std::function<CheckListBox*()> ticks, std::function<void(int, bool)> tick) {
  // A full reset, because the check state of every row may appear or disappear at once.
  beginResetModel();
  ticks_ = std::move(ticks);
  tick_ = std::move(tick);
  ListBox* list = find_();
  seen_ = list;
  shown_ = list ? int(list->count()) : 0;
  remember(list, this->ticks());
  endResetModel();
}

void ListBoxModel::followSelection(QItemSelectionModel* selection, std::function<void(int)> select) {
  // Drops the connections to a previously followed selection, so that selection no longer writes
  // into the list.
  if (selection_) disconnect(selection_, nullptr, this, nullptr);
  selection_ = selection;
  select_ = std::move(select);
  if (!selection) return;
  connect(selection, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    // Skips row changes made by `sync` itself; otherwise its `setCurrentIndex` would be written
    // back as a user choice.
    if (selecting_) return;
    const int row = current.isValid() ? current.row() : -1;
    if (select_) {
      select_(row);
    } else if (ListBox* list = find_()) {
      list->listIndex = row;
    }
  });
}

void ListBoxModel::sync() {
  selecting_ = true;  // rows coming and going move no selection into the list
  ListBox* list = find_();
  CheckListBox* ticks = this->ticks();
  // A pointer comparison: a list replaced by another, or gone, always resets the views.
  if (list != seen_) {
    // Another list, or none: everything is new.
    beginResetModel();
    seen_ = list;
    shown_ = list ? int(list->count()) : 0;
    remember(list, ticks);
    endResetModel();
  } else if (list && list->revision() != revision_) {
    const int now = int(list->count());
    // Append case: the rewrite revision is unchanged and there are no fewer lines. For example, 3
    // rows shown and 5 now inserts rows 3 to 4. With an equal count, nothing is announced.
    if (list->rewriteRevision() == rewrite_ && now >= shown_) {
      // Only appended since the last look.
      if (now > shown_) {
        beginInsertRows({}, shown_, now - 1);
        shown_ = now;
        endInsertRows();
      }
    } else if (now == shown_) {
      // Lines changed in place (a new text, a tick): same rows, new data.
      if (now > 0) emit dataChanged(index(0), index(now - 1));
    } else {
      beginResetModel();
      shown_ = now;
      endResetModel();
    }
    revision_ = list->revision();
    rewrite_ = list->rewriteRevision();
  }
  // Skipped when the ticks are the shown list's own; then only the line revisions above are
  // compared.
  if (ticks != list && (ticks != seenTicks_ || (ticks && ticks->revision() != ticksRevision_))) {
    // Ticks kept beside the lines changed: the same lines, new ticks.
    seenTicks_ = ticks;
    ticksRevision_ = ticks ? ticks->revision() : 0;
    if (shown_ > 0) emit dataChanged(index(0), index(shown_ - 1), {Qt::CheckStateRole});
  }
  const int extent = list ? list->hScrollExtent : 0;
  const QString toolTip = list ? list->toolTip : QString();
  // The header signal goes out only when the extent or the tooltip differs, and `headerData` then
  // serves the cached values.
  if (extent != extent_ || toolTip != toolTip_) {
    extent_ = extent;
    toolTip_ = toolTip;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
  }
  if (selection_) {
    // A `listIndex` outside the shown rows (for example 7 with 5 rows, or -1) clears the view's
    // selection.
    const int want = list && list->listIndex >= 0 && list->listIndex < shown_ ? list->listIndex : -1;
    const QModelIndex current = selection_->currentIndex();
    if ((current.isValid() ? current.row() : -1) != want) {
      if (want < 0) {
        selection_->clear();
      } else {
        selection_->setCurrentIndex(index(want), QItemSelectionModel::ClearAndSelect);
      }
    }
  }
  selecting_ = false;
}

// Flat list: no row has children.
int ListBoxModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
  // The list may have changed since the last sync, or be gone: rows past its
  // end are blank.
  const ListBox* list = find_();
  const int row = index.row();
  // Reads the list live, so until the next `sync` its count may differ from `shown_`; rows it no
  // longer has return an empty value.
  if (!list || !index.isValid() || row < 0 || row >= list->count()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return list->item(row);
    case Qt::CheckStateRole:
      if (const CheckListBox* t = ticks()) return t->ticked(row) ? Qt::Checked : Qt::Unchecked;
      return {};
    default:
      return {};
  }
}

QVariant ListBoxModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (section == 0 && orientation == Qt::Horizontal) {
    // The extent is given as the width hint, with height 0.
    if (role == Qt::SizeHintRole) return QSize(extent_, 0);
    if (role == Qt::ToolTipRole) return toolTip_;
  }
  return QAbstractListModel::headerData(section, orientation, role);
}

Qt::ItemFlags ListBoxModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractListModel::flags(index);
  // Every row becomes checkable whenever any tick source exists.
  if (ticks()) f |= Qt::ItemIsUserCheckable;
  return f;
}

bool ListBoxModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !index.isValid()) return false;
  ListBox* list = find_();
  CheckListBox* t = ticks();
  const int row = index.row();
  // Both the lines and the ticks must have the row.
  if (!list || !t || row >= list->count() || row >= t->count()) return false;
  // What was announced before the tick stays announced after it.
  const bool linesShown = list == seen_ && list->revision() == revision_;
  const bool ticksShown = t == seenTicks_ && t->revision() == ticksRevision_;
  const bool on = value.toInt() == Qt::Checked;
  if (tick_) {
    tick_(row, on);
  } else {
    t->setTicked(row, on);
  }
  // The tick is shown at once; the lists' new revisions need no other announcement.
  if (linesShown && find_() == list) {
    revision_ = list->revision();
    rewrite_ = list->rewriteRevision();
  }
  if (ticksShown && ticks() == t) ticksRevision_ = t->revision();
  // Announces only this row's check state.
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

}  // namespace bw

#include "listboxmodel.h"

#include "model/satellites.h"

namespace bw {

ListBoxModel::ListBoxModel(ListBox& list, QObject* parent)
    : QAbstractListModel(parent),
      list_(list),
      checks_(dynamic_cast<CheckListBox*>(&list)),
      shown_(int(list.count())),
      revision_(list.revision()),
      rewrite_(list.rewriteRevision()) {}

void ListBoxModel::sync() {
  if (list_.revision() == revision_) return;
  const int now = int(list_.count());
  if (list_.rewriteRevision() == rewrite_ && now >= shown_) {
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
  revision_ = list_.revision();
  rewrite_ = list_.rewriteRevision();
}

int ListBoxModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
  // The list may have changed since the last sync: rows past its end are blank.
  const int row = index.row();
  if (!index.isValid() || row < 0 || row >= list_.count()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return list_.item(row);
    case Qt::CheckStateRole:
      if (checks_) return checks_->ticked(row) ? Qt::Checked : Qt::Unchecked;
      return {};
    default:
      return {};
  }
}

Qt::ItemFlags ListBoxModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractListModel::flags(index);
  if (checks_) f |= Qt::ItemIsUserCheckable;
  return f;
}

bool ListBoxModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!checks_ || role != Qt::CheckStateRole || !index.isValid() || index.row() >= checks_->count()) return false;
  checks_->setTicked(index.row(), value.toInt() == Qt::Checked);
  // The tick is shown at once; the list's new revision needs no other announcement.
  revision_ = list_.revision();
  rewrite_ = list_.rewriteRevision();
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

}  // namespace bw

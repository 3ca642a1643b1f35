#pragma once
// A ListBox seen through Qt's model/view classes, so that a list view shows
// the model's lines without one widget item per line. The ListBox has no
// signals: sync() compares its revisions with what was last announced and
// tells the views what changed (lines added at the end, lines changed in
// place, or everything). A CheckListBox also shows its ticks, and a tick
// changed in the view reaches the list.
#include "model/controls.h"

#include <QAbstractListModel>

namespace bw {

class CheckListBox;

class ListBoxModel final : public QAbstractListModel {
 public:
  explicit ListBoxModel(ListBox& list, QObject* parent = nullptr);

  // Announces the changes made to the list since the last call.
  void sync();

  ListBox& list() const { return list_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  ListBox& list_;
  CheckListBox* checks_;  // the same list when it keeps ticks, else null
  int shown_ = 0;         // rows the views were told about
  quint64 revision_ = 0;
  quint64 rewrite_ = 0;
};

}  // namespace bw

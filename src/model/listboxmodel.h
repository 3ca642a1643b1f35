#pragma once
// A ListBox seen through Qt's model/view classes, so that a list view shows
// the model's lines without one widget item per line. The ListBox has no
// signals: sync() compares its revisions with what was last announced and
// tells the views what changed (lines added at the end, lines changed in
// place, or everything). A CheckListBox also shows its ticks, and a tick
// changed in the view reaches the list. A view's current row and the list's
// `listIndex` are kept the same both ways. The horizontal header carries the
// list's `hScrollExtent` as its size hint (the width a view never shows
// narrower) and the list's tooltip.
//
// Every list of the program is shown this way, the main window's and the
// satellite windows'.
#include "model/controls.h"

#include <QAbstractListModel>
#include <QPointer>
#include <functional>

class QItemSelectionModel;

namespace bw {

class CheckListBox;

class ListBoxModel final : public QAbstractListModel {
 public:
  // A list that lives as long as this model.
  explicit ListBoxModel(ListBox& list, QObject* parent = nullptr);
  // A list that may go before the view does (a satellite window's): `list`
  // answers it while it exists, else null, and the rows are then empty. The
  // list is looked up at every use, never kept.
  explicit ListBoxModel(std::function<ListBox*()> list, QObject* parent = nullptr);

  // The ticks beside the lines come from `ticks`, a list kept line for line
  // with the shown one, instead of the shown list's own. A tick the user
  // changes goes to `tick` when given, else straight into `ticks`.
  void showTicks(std::function<CheckListBox*()> ticks, std::function<void(int row, bool on)> tick = {});

  // Keeps `selection` (a view's) and the list's `listIndex` the same: the row
  // the user makes current goes to `select` when given, else to `listIndex`,
  // at once; sync() shows the list's `listIndex` in the view.
  void followSelection(QItemSelectionModel* selection, std::function<void(int row)> select = {});

  // Shows `list` in `view` (an item view), the view's selection followed.
  template <typename View>
  static ListBoxModel* show(View* view, std::function<ListBox*()> list, std::function<void(int row)> select = {}) {
    auto* model = new ListBoxModel(std::move(list), view);
    view->setModel(model);
    model->followSelection(view->selectionModel(), std::move(select));
    return model;
  }

  // Announces the changes made to the list since the last call, and shows
  // its `listIndex` in the followed selection.
  void sync();

  // The list shown now, or null when it is gone.
  ListBox* list() const { return find_(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  CheckListBox* ticks() const;
  void remember(const ListBox* list, const CheckListBox* ticks);

  std::function<ListBox*()> find_;
  std::function<CheckListBox*()> ticks_;        // null: the shown list's own, when it keeps ticks
  std::function<void(int, bool)> tick_;
  QPointer<QItemSelectionModel> selection_;
  std::function<void(int)> select_;
  bool selecting_ = false;                      // sync() is moving the selection: no echo
  const ListBox* seen_ = nullptr;               // the list the views were told about
  const CheckListBox* seenTicks_ = nullptr;     // and the ticks
  int shown_ = 0;                               // rows the views were told about
  quint64 revision_ = 0;
  quint64 rewrite_ = 0;
  quint64 ticksRevision_ = 0;
  int extent_ = 0;
  QString toolTip_;
};

}  // namespace bw

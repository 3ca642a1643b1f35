#pragma once
// A result list: a list view over any list model that shows whole lines.
// Rows all have the list's line height; nothing is elided; the horizontal
// scroll bar reaches the end of the widest line. The widest line is kept up
// to date as lines are added (only the new lines are measured, in the view's
// own font) and measured again only when the lines are replaced. A model may
// give a width the rows never go below as its horizontal header's size hint,
// and the view's tooltip as the header's tooltip.
#include <QListView>

namespace bw::skin {

class ListView : public QListView {
  Q_OBJECT
 public:
  explicit ListView(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;

  // A width the extent never goes below (e.g. one computed by the program
  // for the list); 0 for none.
  void setMinimumExtent(int pixels);
  // The width of the rows, in pixels: the widest line measured so far plus a
  // margin, or the minimum extent (this view's or the model's) when that is
  // wider.
  int extent() const;

 protected:
  void changeEvent(QEvent* event) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;

 private:
  class Delegate;
  void measureAll();
  void readHeader();
  void measure(int first, int last);
  void extentChanged(int before);

  int widest_ = 0;
  int minimumExtent_ = 0;
  int modelExtent_ = 0;
};

}  // namespace bw::skin

#pragma once
// The data of the satellite windows that the analysis fills: the to-delete
// list `ParaBorrar` and the lost-files window `Perdidos`. Their windows show
// these models; each is one instance reached through program.windows.get<...>().
#include "controls.h"

#include <QList>

namespace bw {

// A list box with check boxes: one tick per item, kept with its item by every
// mutator (a removed line takes its tick with it; an inserted line starts
// unticked), so ticks never move onto other lines.
class CheckListBox : public ListBox {
 public:
  void addItem(const QString& text) override { addItem(text, false); }
  void addItem(const QString& text, bool ticked) {
    ListBox::addItem(text);
    ticks_.append(ticked);
  }
  void insertItem(qsizetype at, const QString& text) override { insertItem(at, text, false); }
  void insertItem(qsizetype at, const QString& text, bool ticked) {
    ListBox::insertItem(at, text);
    ticks_.insert(at, ticked);
  }
  void removeItem(qsizetype i) override {
    ListBox::removeItem(i);
    ticks_.removeAt(i);
  }
  // The line's tick stays as it was.
  void setItem(qsizetype i, const QString& text) override { ListBox::setItem(i, text); }
  void setItems(QStringList items) override {
    const qsizetype n = items.size();
    ListBox::setItems(std::move(items));
    ticks_ = QList<bool>(n, false);
  }
  void clear() override {
    ListBox::clear();
    ticks_.clear();
  }
  bool ticked(qsizetype i) const { return ticks_.value(i, false); }
  void setTicked(qsizetype i, bool on) {
    if (i >= 0 && i < ticks_.size()) {
      ticks_[i] = on;
      bump();
    }
  }

 private:
  QList<bool> ticks_;
};

// `ParaBorrar`: two parallel lists with the same items in the same order; a
// ticked item of `ListStatus` is to be deleted.
struct ParaBorrarModel {
  CheckListBox ListBorrar;
  CheckListBox ListStatus;
  Control LabelErase;
};

// `Perdidos`: the lost files grouped by project and their count label.
struct PerdidosModel {
  ListBox ListPerdidos;
  Control TextEncontrados;
};

}  // namespace bw

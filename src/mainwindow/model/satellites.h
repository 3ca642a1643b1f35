#pragma once
// The data of the satellite windows that the analysis fills: the to-delete
// list `ParaBorrar` and the lost-files window `Perdidos`. Their windows show
// these models; each is one instance reached through program.windows.get<...>().
#include "controls.h"

#include <QList>

namespace bw {

// A list box with check boxes: one tick per item.
class CheckListBox : public ListBox {
 public:
  void addItem(const QString& text, bool ticked) {
    ListBox::addItem(text);
    ticks_.append(ticked);
  }
  void clear() {
    ListBox::clear();
    ticks_.clear();
  }
  bool ticked(qsizetype i) const { return ticks_.value(i, false); }
  void setTicked(qsizetype i, bool on) {
    if (i >= 0 && i < ticks_.size()) ticks_[i] = on;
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

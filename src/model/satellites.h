#pragma once
// The data of the satellite windows that the analysis fills: the to-delete
// list `ParaBorrar` and the lost-files window `Perdidos`. Their windows show
// these models; each is one instance reached through program.windows.get<...>().
#include "controls.h"
#include "windowstate.h"

#include <array>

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
  ParaBorrarModel() {
    for (Image& i : ImagePlayPauSt) i.visible = false;
    ShapeVol.visible = false;
    ShapeVol.backColor = rgb(128, 255, 128);
    LabelVol.visible = false;
    LabelVol.caption = QStringLiteral("Vol");
  }

  WindowState window;
  CheckListBox ListBorrar;
  CheckListBox ListStatus;
  Control LabelErase;
  // Play, pause and stop indicators, kept in step by the player's transport.
  std::array<Image, 3> ImagePlayPauSt;
  Control ShapeVol;  // volume bar
  int ShapeVolHeight = 0;  // pixels
  int ShapeVolTop = kShapeVolBottom;
  Control LabelVol;

  static constexpr int kShapeVolBottom = 460;
  // The volume bar for a volume of 0 to 90; its visibility is left alone.
  void VuMe(int valor) {
    ShapeVolHeight = valor * 3;
    ShapeVolTop = kShapeVolBottom - ShapeVolHeight;
  }
};

// `Perdidos`: the lost files grouped by project and their count label.
struct PerdidosModel {
  ListBox ListPerdidos;
  Control TextEncontrados;
};

}  // namespace bw

#pragma once
// The path chooser `ElegirRuta`: the copies of a missing file found during a
// path update; a click on one answers the waiting search. The window shows
// this model; the search waits on `vale`, a closed window or a cancel.
#include "controls.h"

#include <QEventLoop>
#include <functional>

namespace bw {

struct ElegirRutaModel {
  ListBox ListElegirRuta;
  bool vale = false;     // a path was clicked
  bool closed = false;   // the window was closed without a choice
  bool visible = false;

  // Called when the search has filled the list and shows the window (the
  // window library shows it; tests answer from here).
  std::function<void(ElegirRutaModel&)> onShow;
  // Called when the search is over and the window goes away.
  std::function<void()> onHide;

  // The running wait, if any: woken whenever something it waits for may have
  // changed (a click, a close, a cancel, the exit).
  QEventLoop* waiting = nullptr;
  void wake() {
    if (waiting) waiting->quit();
  }
};

namespace elegirrutatext {
inline constexpr auto kCaption = u"Elegir ruta, clicando en un item";
}

// Design geometry in twips.
namespace elegirrutalayout {
inline constexpr int kClientWidth = 6570, kClientHeight = 3090;
inline constexpr int kListLeft = 105, kListTop = 165, kListWidth = 6300, kListHeight = 2595;
}  // namespace elegirrutalayout

}  // namespace bw

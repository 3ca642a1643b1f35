#pragma once
// `ListasZoom`: a copy of one of the main window's lists in its own window.
#include "controls.h"
#include "windowstate.h"

namespace bw {

namespace listaszoomtext {
inline constexpr auto kCaption = u"Listado";
inline constexpr auto kTipListZoom =
    u"Click botón izquierdo Play, botón derecho Stop, Doble clic descodificar Vip (si hay en la lista)";
inline constexpr auto kToolTips = u"ToolTip lista.";
}  // namespace listaszoomtext

struct ListasZoomModel {
  ListasZoomModel() {
    using namespace listaszoomtext;
    caption = QString::fromUtf16(kCaption);
    ListZoom.toolTip = QString::fromUtf16(kTipListZoom);
    LabelUp.caption = QStringLiteral("A");
    LabelDwn.caption = QStringLiteral("A");
    CheckToolTips.caption = QString::fromUtf16(kToolTips);
    CheckToolTips.checked = true;
    ImageIcono.visible = false;
  }

  WindowState window;
  QString caption;
  QString Tag;  // the number of the list shown, "1" to "4"; empty in a new window
  ListBox ListZoom;
  Control LabelUp, LabelDwn;
  CheckBox CheckToolTips;
  Image ImageIcono;
};

}  // namespace bw

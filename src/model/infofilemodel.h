#pragma once
// `InfoFile`: the small information window of the player.
#include "controls.h"
#include "windowstate.h"

#include <array>

namespace bw {

namespace infofiletext {
inline constexpr auto kCaption = u"Información";
inline constexpr auto kTextInfo = u"TextInfo";
inline constexpr auto kTipSalir = u"Cerrar la aplicación";
}  // namespace infofiletext

struct InfoFileModel {
  InfoFileModel() {
    using namespace infofiletext;
    caption = QString::fromUtf16(kCaption);
    TextInfo.caption = QString::fromUtf16(kTextInfo);
    TextInfo.backColor = rgb(255, 224, 192);
    ImageInfo[1].visible = false;
    cmdSalir.toolTip = QString::fromUtf16(kTipSalir);
  }

  WindowState window;
  QString caption;
  Control TextInfo;  // several lines, read-only
  std::array<Image, 2> ImageInfo;
  Control cmdSalir;
};

}  // namespace bw

#pragma once
// `SA`: the media window. It owns the one media engine: unloading the window
// ends the engine and whatever it was playing.
#include "platform/mediaengine.h"
#include "controls.h"
#include "windowstate.h"

#include <memory>

namespace bw {

namespace satext {
inline constexpr auto kCaption = u"Espectrómetro";
inline constexpr auto kTipEngine = u"Tecla <Espacio> Play/Pausa,teclas <+> <-> Volumen";
inline constexpr auto kTipLabelTime = u"Tiempo transcurrido";
inline constexpr auto kLabel1 = u"Spectral VU";
inline constexpr auto kTipMinimizar = u"Minimizar a barra de tareas";
inline constexpr auto kTipClose = u"Cerrar la aplicación";
}  // namespace satext

// The volume bar stands on this line (pixels) and grows upwards.
inline constexpr int kSAShapeVolBottom = 320;

struct SAModel {
  SAModel() {
    using namespace satext;
    caption = QString::fromUtf16(kCaption);
    Picture1.backColor = rgb(161, 184, 190);
    LabelTime.toolTip = QString::fromUtf16(kTipLabelTime);
    ShapeVol.backColor = rgb(128, 255, 128);
    Label1.caption = QString::fromUtf16(kLabel1);
    cmdMinimizar.toolTip = QString::fromUtf16(kTipMinimizar);
    Close.toolTip = QString::fromUtf16(kTipClose);
  }

  WindowState window;
  QString caption;
  // `WindowsMediaPlayer`: made by the program's engine factory when the window loads.
  std::unique_ptr<platform::MediaEngine> WindowsMediaPlayer;
  QString engineToolTip = QString::fromUtf16(satext::kTipEngine);
  Control Picture1;
  Control LabelTime;
  Control ShapeVol;
  int ShapeVolHeight = 0;  // pixels
  int ShapeVolTop = kSAShapeVolBottom;
  Control Label1;
  Control cmdMinimizar, Close;

  // Public variable: the engine's play state at the last key press.
  qint32 State = 0;

  // `VuSA`: the volume bar for a volume of 0 to 90.
  void VuSA(int valor) {
    ShapeVolHeight = valor * 3;
    ShapeVolTop = kSAShapeVolBottom - ShapeVolHeight;
  }
};

}  // namespace bw

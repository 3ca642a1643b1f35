/*
 * Design state of the playlist window, set once by the constructor: captions and tooltips from the
 * zoomtext strings, background colours, which controls start hidden, and the two sliders' ranges.
 * helpText and infoAudioText build the two multi-line captions; every line ends in CR LF and the
 * last line is the hide hint.
 */
#pragma once
// `Zoom`: the playlist window. The player, the list clicks and the transport
// write its list, sliders, transport pictures and information box.
#include "controls.h"
#include "windowstate.h"

namespace bw {

namespace zoomtext {
inline constexpr auto kCaption = u"  Play List... redimensionable";
inline constexpr auto kTipListaOn =
    u"Clic botón izq. en item reproduce audio si esta activo AutoPlay, o pulsar tecla Play/Pausa. Clic botón dcho. "
    u"en item Stop audio";
inline constexpr auto kTipPause = u"Play/Pausa";
inline constexpr auto kTipInfo = u"Info archivo de audio.";
inline constexpr auto kAutoPlay = u"Auto Play";
inline constexpr auto kTipAutoPlay = u"Si activo, reproduce item clicado, no activo pulsar tecla Play/Pausa";
inline constexpr auto kToolTips = u"ToolTip lista.";
inline constexpr auto kTipToolTips = u"Activar/Desactivar ToolTip de listado.";
inline constexpr auto kTipSliderVol =
    u"Clic en posición X , o arrastrar fader. Play/Pausa con espacio, Volumen teclas + -";
inline constexpr auto kTipSliderTime = u"Arrastrar para cambiar posición de audio.";
inline constexpr auto kTipClearList = u"Borrar listado.";
inline constexpr auto kTipPlayerMaster = u"Player ON/OFF";
inline constexpr auto kHay = u"Hay ";
inline constexpr auto kArchivosDuplicados = u" archivos duplicados";
inline constexpr auto kClicParaOcultar = u" Clic para ocultar";
// The help box, line by line.
QString helpText();
// The information box's design text: 59 blanks and the hint.
QString infoAudioText();
}  // namespace zoomtext

struct ZoomModel {
  ZoomModel();

  WindowState window;
  QString caption;
  ListBox ListFilesZoom;
  Control Files;      // audio-file count
  Control LabelNvip;  // project count
  Control TextInfo;   // help box
  Control InfoAudio;  // information box
  // In pixels, unlike the window's twips: pixelsToTwips(198) gives 2970.
  int InfoAudioWidth = 198;  // pixels
  Image Play, Pause, Info, ImageIcono;
  CheckBox CheckAutoPlay, CheckToolTips;
  SliderModel SliderVol;
  SliderModel SliderTime;
  Control ClearList, PlayerMaster;
};

namespace zoomtext {
inline QString helpText() {
  QString s;
  // Each of these five lines gets its own CR LF, so the help box wraps exactly here.
  for (const char16_t* line : {u"Se puede arrastrar uno o varios archivos de audio desde el ", u"Explorador de Windows, ",
                               u"Seleccionando con Crt+E todos los archivos de una carpeta sean o no ", u"de audio. ",
                               u"Solo se cargaran archivos de audio reproducibles, el resto se discrimina. "})
    s += QString::fromUtf16(line) + QStringLiteral("\r\n");
  // A blank line of 128 spaces sits between the help lines and the hide hint, giving seven lines
  // in all.
  s += QString(128, u' ') + QStringLiteral("\r\n");
  s += QString::fromUtf16(kClicParaOcultar) + QStringLiteral("\r\n");
  return s;
}
inline QString infoAudioText() {
  return QString(59, u' ') + QStringLiteral("\r\n") + QString::fromUtf16(kClicParaOcultar) + QStringLiteral("\r\n");
}
}  // namespace zoomtext

inline ZoomModel::ZoomModel() {
  using namespace zoomtext;
  caption = QString::fromUtf16(kCaption);
  ListFilesZoom.backColor = rgb(248, 248, 248);
  // The list's tooltip is the hint wrapped in literal double quotes.
  ListFilesZoom.toolTip = QStringLiteral("\"") + QString::fromUtf16(kTipListaOn) + QStringLiteral("\"");
  Files.caption = QStringLiteral("A");
  Files.visible = false;
  LabelNvip.caption = QStringLiteral("V");
  LabelNvip.visible = false;
  TextInfo.caption = helpText();
  TextInfo.backColor = rgb(255, 224, 192);
  InfoAudio.caption = infoAudioText();
  InfoAudio.backColor = rgb(255, 224, 192);
  // TextInfo and InfoAudio share one background, but only the help box shows at start.
  InfoAudio.visible = false;
  // Play shows and Pause is hidden at start.
  Pause.visible = false;
  Pause.toolTip = QString::fromUtf16(kTipPause);
  Info.toolTip = QString::fromUtf16(kTipInfo);
  ImageIcono.visible = false;
  CheckAutoPlay.caption = QString::fromUtf16(kAutoPlay);
  CheckAutoPlay.toolTip = QString::fromUtf16(kTipAutoPlay);
  CheckToolTips.caption = QString::fromUtf16(kToolTips);
  CheckToolTips.toolTip = QString::fromUtf16(kTipToolTips);
  // The tooltip box starts ticked, while AutoPlay keeps its default value.
  CheckToolTips.checked = true;
  // Volume takes only 0 to 90, so SliderVol.setValue(95) returns false and the value stays. The
  // time slider keeps 0 to 100, the same as SliderModel's default maximum.
  SliderVol.max = 90;
  SliderTime.max = 100;
  ClearList.toolTip = QString::fromUtf16(kTipClearList);
  PlayerMaster.toolTip = QString::fromUtf16(kTipPlayerMaster);
}

}  // namespace bw

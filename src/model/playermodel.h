#pragma once
// `Player`: the small player window. Its transport, volume, clock and title
// marquee live here as data; the procedures that drive them are in player.h.
#include "controls.h"
#include "windowstate.h"

#include <array>

namespace bw {

// The player's own texts, verbatim.
namespace playertext {
inline constexpr auto kCaption = u"Player";
inline constexpr auto kLabelDisplay = u"----------------------";
inline constexpr auto kTipPictureLD = u"Tiemp trancurrido";
inline constexpr auto kTipLabelDisplay = u"Titulo y duración";
inline constexpr auto kTipLabelTime = u"Tiemp trancurrido";
inline constexpr auto kTipLabelVol = u"Nivel volumen";
inline constexpr auto kTipMp3Baud = u"Velocidad en Kilobaudios";
inline constexpr auto kTipSliderTime = u"Arrastrar para cambiar posición de audio.";
inline constexpr auto kTipSliderVol =
    u"Clic en posición X , o arrastrar fader. Play/Pausa con espacio, Volumen teclas + -";
inline constexpr auto kTipPlay = u"Play/Pausa";
inline constexpr auto kTipPause = u"Pausa/Play";
inline constexpr auto kTipStop = u"Stop";
inline constexpr auto kTipOpen = u"Abrir archivo de audio";
inline constexpr auto kTipPL = u"Abre/cierra PlayList";
inline constexpr auto kTipSAtoggle = u"Abre/cierra Spectrómetro";
inline constexpr auto kTipMinimizar = u"Minimizar a barra de tareas";
inline constexpr auto kTipClose = u"Cerrar la aplicación";
inline constexpr auto kDbSuffix = u" dB";
inline constexpr auto kKbaud = u" Kbaud ";
inline constexpr auto kNadaAReproducir = u"No hay nada a reproducir";
inline constexpr auto kInfoDeEsteArchivo = u"Información de este archivo: ";
inline constexpr auto kNoExisteEnRuta = u"Este archivo no existe en la ruta: ";
inline constexpr auto kOpenFilter =
    u"Archivos (*.wav, *.aif, *.mp3, *.wma, *.m4a)|*.wav;*.aif;*.mp3;*.wma;*.m4a";
inline constexpr auto kFueraDeUnidad =
    u"Estos archivos no están en ninguna unidad del programa y no se pueden abrir:";
inline constexpr auto kCargados = u"Cargados: ";
inline constexpr auto kArchivosDeAudio = u" archivos de audio";
inline constexpr auto kMarqueeOpen = u"  >>>> ";
inline constexpr auto kMarqueeSep = u" -- ";
inline constexpr auto kMarqueeClose = u" <<<< ";
// Information texts.
inline constexpr auto kAlbum = u"Album: ";
inline constexpr auto kArtista = u"Artista: ";
inline constexpr auto kComentarios = u"Comentarios: ";
inline constexpr auto kTitulo = u"Título: ";
inline constexpr auto kAnio = u"Año: ";
inline constexpr auto kTipoWav = u" Tipo: Wav";
inline constexpr auto kCanales = u" Canales: ";
inline constexpr auto kFrec = u" Frec: ";
inline constexpr auto kBits = u" Bits: ";
inline constexpr auto kSinCodec = u" No se reproduce sin tener el codec";
inline constexpr auto kContadorNoSeMueve = u" Si el contador de tiempo no se mueve";
inline constexpr auto kOcupado = u" este audio, está ocupado por otra aplicación";
inline constexpr auto kErrorFichero = u"Error! en fichero";
inline constexpr auto kErrorFicheroTitle = u"MP3";
}  // namespace playertext

// Transport index of `Control_Click`.
inline constexpr int kPlay = 0, kPause = 1, kStop = 2;

struct PlayerModel {
  PlayerModel();

  WindowState window;
  QString caption;

  Control PictureLD;
  Control LabelDisplay;       // the scrolling title
  int LabelDisplayLeft = 105; // twips from the left of `PictureLD`; never rounded to pixels
  Control LabelTime;
  Control LabelVol;
  Control mp3Baud;
  SliderModel SliderTime;
  SliderModel SliderVol;
  std::array<Control, 3> Control_;  // `Control(0)` play, `(1)` pause, `(2)` stop
  Control Open, PL, SAtoggle1, Info, cmdMinimizar, Close;
  Timer TimerDisplay;  // the marquee
  Timer TimerTime;     // the clock

  // Public variables.
  qint16 PosX = 1700;
  qint16 PosY = 1800;
  QString sFile;
  QString msg;

  // The file the clock last showed: a newly loaded file starts at 00:00.
  QString clockURL;
};

inline PlayerModel::PlayerModel() {
  using namespace playertext;
  auto tip = [](Control& c, const char16_t* t) { c.toolTip = QString::fromUtf16(t); };
  caption = QString::fromUtf16(kCaption);
  tip(PictureLD, kTipPictureLD);
  LabelDisplay.caption = QString::fromUtf16(kLabelDisplay);
  tip(LabelDisplay, kTipLabelDisplay);
  LabelTime.caption = QStringLiteral("00:00");
  tip(LabelTime, kTipLabelTime);
  LabelVol.caption = QStringLiteral("-90 dB");
  tip(LabelVol, kTipLabelVol);
  mp3Baud.visible = false;
  mp3Baud.backColor = rgb(161, 184, 190);
  tip(mp3Baud, kTipMp3Baud);
  SliderTime.max = 100;
  SliderVol.max = 90;
  tip(Control_[0], kTipPlay);
  Control_[0].visible = false;
  tip(Control_[1], kTipPause);
  tip(Control_[2], kTipStop);
  tip(Open, kTipOpen);
  tip(PL, kTipPL);
  tip(SAtoggle1, kTipSAtoggle);
  tip(cmdMinimizar, kTipMinimizar);
  tip(Close, kTipClose);
  // The marquee moves 10 twips a tick; a tick of about one frame keeps it
  // smooth without waking the program a thousand times a second.
  TimerDisplay.intervalMs = 16;
  TimerTime.intervalMs = 25;
  TimerTime.enabled = true;  // until the load disables it
}

}  // namespace bw

#pragma once
// The main window's state: its public and window-level variables, its lists,
// options and the visible state of its controls. Built in its start state.
#include "controls.h"

#include <array>

namespace bw {

class Form1Model {
 public:
  Form1Model();

  // The window itself.
  QString windowCaption;
  int leftTwips = 0;
  int topTwips = 0;
  bool windowVisible = false;
  bool windowMinimized = false;
  bool keyPreview = true;
  bool waitCursor = false;  // hourglass over the window

  // Public variables.
  QString DirVip;
  bool cancelar = false;
  QString Path;
  QString DragVip;
  bool Decoding = false;
  QString B_listProyectos;
  bool Actualizar = false;
  QString ZoomPath;
  QString Buscado;
  QString PathVip;

  // Window-level variables shared by the main window and the analysis.
  double TiempoDeco = 0;
  double TiempoActualizar = 0;
  int EspacioTratado = 0;
  std::array<QString, 4> TipsListas;  // tooltips of lists 1, 3, 2 and 4
  qint32 NumArchivos = 0;             // 32-bit: projects name more than 32,767 files
  qint32 InicioNombres = 0;
  qint32 FinNombres = 0;
  qint32 NumNoUtilizados = 0;

  // Result lists and scratch lists.
  ListBox ListVip;         // list 1
  ListBox ListUtilizados;  // list 2
  ListBox ListProyectos;   // list 3
  ListBox ListBorrar;      // list 4
  ListBox List1;           // hidden scratch list
  ListBox ListPath;        // one-line full-path popup
  // Side files (".hdp", ".cue"...) of the last complete disk scan that match no
  // used file: what the associated-file deletion works from. Emptied whenever
  // an open, drop or reset starts.
  ListBox ListAsociados;

  std::array<Control, 4> TextNum1;
  std::array<Control, 2> LabelCount, LabelAdd, LabelCheck, LabelErase;
  Control TextDecode;          // the alert box
  Control ListProyectosInfo;   // drag-and-drop help box
  Control LabelAviso;
  Control LabelD;
  Control TimeDeco;
  Control TextLapsoTotal;
  Timer TimerLap;
  Timer TimerActualizar;
  ProgressBar XP_ProgressBar1;

  CheckBox ZoomListas;
  CheckBox CheckSubPath;
  CheckBox CheckBAK;
  CheckBox CheckToolTips;
  CheckBox CheckPlayer;

  Control AbrirFichero, cmdPlayer, cmdPerdidos, CommandBorrado, cmdReset, cmdCancelar;
  Control Salir, cmdSalir, cmdMinimizar;
  Control SalvaListados, ActualizarVip, RecuperaBorrados, Label2, About;

  Image ShowIco, ImageIcon, AudioInfo, ImageInfoVip;
  std::array<Image, 2> ImageC;
  std::array<Image, 3> ImagePlayPauSt;
  Control Label1;
  Control ShapeVol;
  Control LabelVol;
};

// The main window's own texts, verbatim.
namespace form1text {
inline constexpr auto kCaption = u"        Brindlewick v1.2";
inline constexpr auto kTipList1 =
    u"Clic bot.iqz. reproduce archivo clicado. Clic bot.dcho. carga todos los archivos en PlayList";
inline constexpr auto kTipList4 =
    u"Clic bot.iqz. reproduce archivo clicado. Clic botón dcho. carga todos los archivos en PlayList";
inline constexpr auto kTipList3 =
    u"Lista de proyectos en la Carpeta, doble clic en un item, descodifica ese proyecto";
QString helpBoxText();
}  // namespace form1text

}  // namespace bw

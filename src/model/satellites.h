#pragma once
// The data of the satellite windows that the analysis fills: the to-delete
// list `ParaBorrar` and the lost-files window `Perdidos`. Their windows show
// these models; each is one instance reached through program.windows.get<...>().
#include "controls.h"
#include "paraborrartext.h"
#include "windowstate.h"
#include "platform/fileops.h"

#include <QHash>

#include <QList>
#include <array>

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

// A project file as an analysis read it.
struct ProyectoVisto {
  QString path;  // Windows path
  platform::FileStamp stamp;  // the host file as the analysis read it
};

// What the analysis that filled the to-delete list saw, for the checks before
// a deletion run: the projects it read, the folders it scanned and every
// project file lying in them.
struct OrigenLista {
  bool valid = false;  // filled by a complete analysis
  QList<ProyectoVisto> proyectos;
  QStringList carpetas;
  // Folders read only for the projects they hold (a dropped folder).
  QStringList carpetasProteccion;
  QStringList archivosProyecto;
  // Each listed file's host file as the scan saw it, by its line's text: the
  // run deletes or copies a file only while it is still that one.
  QHash<QString, platform::FileIdentity> identidades;
  // The same for the side files (`ListAsociados`), by their paths.
  QHash<QString, platform::FileIdentity> identidadesAsociados;
};

// `ParaBorrar`: two parallel lists with the same items in the same order; a
// ticked item of `ListStatus` is to be deleted.
//
// The lines, their ticks and their count caption belong to the analysis that
// filled them: closing the window keeps them (the user's unticks and removed
// lines included) until a new analysis or a reset. The window's own controls
// go back to their design state when it is closed (`unloadWindow`).
struct ParaBorrarModel {
  ParaBorrarModel() { resetWindow(); }

  WindowState window;
  CheckListBox ListBorrar;
  CheckListBox ListStatus;
  Control LabelErase;
  OrigenLista origen;

  // The window's controls.
  Control Label1;
  CheckBox CheckAudio;
  Image ImageInfoSound;
  Control AvisoSound;
  CheckBox CheckBorrado;  // simulate
  Image ImageInfoVip;
  Control AvisoBorrado;
  Control TextAviso;
  Control TextSound;
  Control cmdHecho, Salir, cmdSalir, cmdMinimizar;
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

  // Closes the window: its controls return to their design state; the lines
  // stay.
  void unloadWindow() {
    window.visible = window.minimized = false;
    resetWindow();
  }

 private:
  void resetWindow() {
    using namespace paraborrartext;
    LabelErase.toolTip = QString::fromUtf16(kTipLabelErase);
    Label1 = Control{};
    Label1.caption = QString::fromUtf16(kLabel1);
    CheckAudio = CheckBox{};
    CheckAudio.caption = QString::fromUtf16(kCheckAudio);
    CheckAudio.toolTip = QString::fromUtf16(kTipCheckAudio);
    ImageInfoSound = Image{};
    ImageInfoSound.toolTip = QString::fromUtf16(kTipInfo);
    AvisoSound = Control{};
    AvisoSound.caption = QString::fromUtf16(kAvisoSound);
    AvisoSound.toolTip = QString::fromUtf16(kTipOcultar);
    AvisoSound.visible = false;
    CheckBorrado = CheckBox{};
    CheckBorrado.caption = QString::fromUtf16(kCheckBorrado);
    CheckBorrado.toolTip = QString::fromUtf16(kTipCheckBorrado);
    ImageInfoVip = Image{};
    ImageInfoVip.toolTip = QString::fromUtf16(kTipInfo);
    AvisoBorrado = Control{};
    AvisoBorrado.caption = QString::fromUtf16(kAvisoBorrado);
    AvisoBorrado.toolTip = QString::fromUtf16(kTipOcultar);
    AvisoBorrado.visible = false;
    TextAviso = Control{};
    TextAviso.caption = QString::fromUtf16(kTextAviso);
    TextAviso.toolTip = QString::fromUtf16(kTipOcultar);
    TextAviso.visible = false;
    TextSound = Control{};
    TextSound.caption = QString::fromUtf16(kNoReproducir);
    TextSound.backColor = rgb(255, 128, 128);
    TextSound.visible = false;
    cmdHecho = Control{};
    cmdHecho.toolTip = QString::fromUtf16(kTipCmdHecho);
    Salir = Control{};
    Salir.toolTip = QString::fromUtf16(kTipSalir);
    Salir.visible = false;
    cmdSalir = Control{};
    cmdSalir.toolTip = QString::fromUtf16(kTipCmdSalir);
    cmdMinimizar = Control{};
    cmdMinimizar.toolTip = QString::fromUtf16(kTipCmdMinimizar);
    for (Image& i : ImagePlayPauSt) i = Image{}, i.visible = false;
    ShapeVol = Control{};
    ShapeVol.visible = false;
    ShapeVol.backColor = rgb(128, 255, 128);
    LabelVol = Control{};
    LabelVol.caption = QStringLiteral("Vol");
    LabelVol.visible = false;
  }
};

// `Perdidos`: the lost files grouped by project and their count label. The
// window only hides: its list keeps its lines until the next analysis.
struct PerdidosModel {
  PerdidosModel() {
    ListPerdidos.toolTip = QString::fromUtf16(perdidostext::kTipListPerdidos);
    cmdLog.toolTip = QString::fromUtf16(perdidostext::kTipCmdLog);
    cmdSalir.toolTip = QString::fromUtf16(perdidostext::kTipCmdSalir);
    Salir.toolTip = QString::fromUtf16(perdidostext::kTipSalir);
    Button2.toolTip = QString::fromUtf16(perdidostext::kTipButton2);
  }
  ListBox ListPerdidos;
  Control TextEncontrados;

  // The window: always topmost but while the save dialog is open.
  WindowState window{.topmost = true};
  bool placed = false;  // placed beside the main window at least once
  Control cmdLog, cmdSalir, Salir, Button2;
};

}  // namespace bw

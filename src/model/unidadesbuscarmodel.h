#pragma once
// The drive chooser `UnidadesBuscar`: one check box per searchable drive. The
// missing-file search reads the ticks; the settings file keeps them between
// runs, one line per box in index order.
#include "controls.h"

#include <vector>

namespace bw {

// A drive box: caption "Unidad: " plus root and label, `Tag` the drive root
// ("C:\"); `checked` is the box's Value.
struct DriveBox : CheckBox {
  QString Tag;
};

struct UnidadesBuscarModel {
  UnidadesBuscarModel();

  bool visible = false;
  // While visible: iconic, as the program asks or as the user left it
  // through the window manager.
  bool minimized = false;
  // Bumped each time the program brings the window to the front.
  quint64 raised = 0;
  // Set once the window has been shown; it is centred at its first showing.
  bool shownOnce = false;
  Control Label1;
  // The advice. Its background (backColor) shows only while it is opaque.
  Control Label2;
  bool label2Opaque = false;
  // Check1(0..n). Box 0 exists at design; the others are made by CrearCheckBox.
  std::vector<DriveBox> Check1;
  int heightTwips = 3165;
  bool built = false;  // the boxes of this run have been made
};

namespace unidadestext {
inline constexpr auto kCaption = u"Unidades de búsqueda";
inline constexpr auto kLabel1 = u"Seleccionar las unidades donde se buscará";
inline constexpr auto kUnidad = u"Unidad: ";
inline constexpr auto kLabel2 =
    u" Es muy importante seleccionar solo las unidaddes donde existan archivos de audio, donde puedan estar "
    u"los audios desubicados de los Vip's. De esta forma no se perderá tiempo en buscar en unidades que no "
    u"tengan archivos de audio.La diferencia en velocidad de la búsqueda, dependen de esto. ";
}  // namespace unidadestext

// Design geometry in twips.
namespace unidadeslayout {
inline constexpr int kCheckLeft = 480, kCheckTop = 480, kCheckWidth = 2295, kCheckHeight = 210;
inline constexpr int kCheckStep = 300;
inline constexpr int kLabel2Left = 180, kLabel2Top = 1170, kLabel2Width = 4365, kLabel2Height = 1065;
inline constexpr int kClientWidth = 4680, kClientHeight = 3165;
}  // namespace unidadeslayout

inline UnidadesBuscarModel::UnidadesBuscarModel() {
  using namespace unidadeslayout;
  Label1.caption = QString::fromUtf16(unidadestext::kLabel1);
  Label2.caption = QString::fromUtf16(unidadestext::kLabel2);
  Label2.backColor = rgb(255, 128, 128);
  Label2.geometry = QRect(kLabel2Left, kLabel2Top, kLabel2Width, kLabel2Height);
  DriveBox first;
  first.caption = QString::fromUtf16(unidadestext::kUnidad);
  first.backColor = rgb(238, 238, 238);
  first.geometry = QRect(kCheckLeft, kCheckTop, kCheckWidth, kCheckHeight);
  Check1.push_back(first);
}

}  // namespace bw

#pragma once
// The icon-registration window `Tools`: imports the four registry files that
// give the workstation's project files their icons.
#include "controls.h"
#include "windowstate.h"

#include <array>

namespace bw {

namespace toolstext {
inline constexpr auto kCaption = u"Iconos de archivos de SAM";
inline constexpr auto kLabel1 = u"Estos son los iconos que cambiaran en las carpetas";
inline constexpr auto kFrameVip = u"Icono de Vip's";
inline constexpr auto kFrameOnda = u"Icono de onda";
inline constexpr auto kFrameSesion = u"Icono de Sesión";
inline constexpr auto kAceptarTip = u"Aceptar la operación";
inline constexpr auto kSalidaTip = u"Salir";
inline constexpr auto kDone = u" Aperación realizada ";
// What failed, when not all four imports could be started.
inline constexpr auto kFailedHeader = u"No se han podido registrar todos los iconos:";
inline constexpr auto kNoWine = u"No hay ningún editor del registro disponible: Wine no está instalado.";
inline constexpr auto kNoPrefix =
    u"No hay ningún editor del registro disponible: las unidades del programa no son las de un prefijo de Wine.";
inline constexpr auto kMissing = u"Falta el archivo ";
inline constexpr auto kNotRegistry = u"No es un archivo de registro (REGEDIT4): ";
inline constexpr auto kNotStarted = u"No se pudo iniciar el editor del registro con ";
inline constexpr auto kNotInstalled = u"No se pudo copiar ";
}  // namespace toolstext

// The fixed folder of the registry files and the icons they name.
inline constexpr auto kToolsFolder = u"C:\\Archivos de programa\\Brindlewick\\";
// The four registry files, in the order they are imported.
inline constexpr std::array<const char16_t*, 4> kRegistryFiles{
    u"Samplitude Wave Project.reg", u"Samplitude MP3 Project.reg", u"Samplitude Project.reg",
    u"Samplitude Session Project.reg"};
// The icons the registry files name, installed beside them.
inline constexpr std::array<const char16_t*, 3> kIconFiles{u"vip.ico", u"onda.ico", u"sesion.ico"};

inline constexpr Rgb kToolsDoneColor = rgb(192, 255, 192);
inline constexpr Rgb kToolsFailedColor = rgb(255, 192, 192);

struct ToolsModel {
  ToolsModel() {
    using namespace toolstext;
    Label1.caption = QString::fromUtf16(kLabel1);
    const char16_t* frames[] = {kFrameVip, kFrameOnda, kFrameSesion};
    for (int i = 0; i < 3; ++i) Frame1[i].caption = QString::fromUtf16(frames[i]);
    Aceptar.toolTip = QString::fromUtf16(kAceptarTip);
    Salida.toolTip = QString::fromUtf16(kSalidaTip);
    Label2.caption = QString::fromUtf16(kDone);
    Label2.backColor = kToolsDoneColor;
    Label2.visible = false;  // until the import has been started
  }

  // An ordinary bordered window, where the system places new windows.
  WindowState window;
  QString caption = QString::fromUtf16(toolstext::kCaption);
  Control Label1;
  std::array<Control, 3> Frame1;  // each shows the icon file of the same index
  Control Aceptar;
  Control Salida;
  Control Label2;  // the result
};

}  // namespace bw

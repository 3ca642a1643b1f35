#pragma once
// `CarpetaBack`, "Ruta para copia de seguridad": the name of a new backup
// folder and the drive or folder it goes into; its start button runs the
// deletion. Unloading drops this model; the next use starts it afresh.
#include "controls.h"
#include "windowstate.h"

#include <array>

namespace bw {

namespace carpetabacktext {
inline constexpr auto kCaption = u"Ruta para copia de seguridad";
inline constexpr auto kTipTextCarpeta = u"Escribir nombre de carpeta de seguridad";
inline constexpr auto kTipNew = u"Pulsar para seleccionar letra unidad        ";
inline constexpr auto kTipCmdCarpeta = u"Pulsar para empezar proceso de borrado, según opciones";
inline constexpr auto kLabelRuta0 = u"Ruta de la copia de seguridad";
inline constexpr auto kRuta = u"Ruta: ";
inline constexpr auto kTipImageInfoVip = u"Clic para explicaciones.";
inline constexpr auto kTipAvisoBack = u"Clic para ocultar";
inline constexpr auto kAvisoBack =
    u"Pasos a seguir\r\n"
    u"\r\n"
    u"1 - Escribir nombre de carpeta de seguridad.\r\n"
    u"          \r\n"
    u"2 - Seleccionar letra unidad        \r\n"
    u"\r\n"
    u"Al pulsar la tecla empezará el proceso.\r\n"
    u"Click para ocultar.\r\n";
inline constexpr auto kTipCmdSalir = u"Cerrar la aplicación";
inline constexpr auto kEscribirNombre = u"Escribir nombre de la carpeta de seguridad";
inline constexpr auto kHayQueEscribir = u"Hay que escribir un nombre de carpeta";
inline constexpr auto kLaCarpeta = u"La carpeta: ";
inline constexpr auto kYaExiste = u" ya existe";
inline constexpr auto kCreada = u"Creada: ";
inline constexpr auto kElegirUnidad = u"Elegir unidad";
}  // namespace carpetabacktext

struct CarpetaBackModel {
  CarpetaBackModel() {
    using namespace carpetabacktext;
    TextCarpeta.toolTip = QString::fromUtf16(kTipTextCarpeta);
    New.toolTip = QString::fromUtf16(kTipNew);
    cmdCarpeta.toolTip = QString::fromUtf16(kTipCmdCarpeta);
    cmdCarpeta.visible = false;
    LabelRuta[0].caption = QString::fromUtf16(kLabelRuta0);
    LabelRuta[0].visible = LabelRuta[1].visible = false;
    ImageInfoVip.toolTip = QString::fromUtf16(kTipImageInfoVip);
    AvisoBack.caption = QString::fromUtf16(kAvisoBack);
    AvisoBack.toolTip = QString::fromUtf16(kTipAvisoBack);
    cmdSalir.toolTip = QString::fromUtf16(kTipCmdSalir);
  }

  WindowState window;

  // Public variables.
  bool back = false;
  bool Existe = false;
  bool HayHDseleccionado = false;
  // The name box asks for the focus (the view gives it and clears this).
  bool focusTextCarpeta = false;

  Control TextCarpeta;
  Control New;
  Control cmdCarpeta;
  std::array<Control, 2> LabelRuta;
  Control Aviso;  // backColor unset = transparent
  Image ImageInfoVip;
  Control AvisoBack;
  Control cmdSalir;
};

}  // namespace bw

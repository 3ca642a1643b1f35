#pragma once
// `BacUp`, "Opciones de copia de seguridad": the options of the clean-up, the
// backup folder variable `ruta`, the closing label and the run's progress bar.
// Unloading the window drops this model; the next use starts it afresh
// (every option unticked).
#include "controls.h"
#include "windowstate.h"

namespace bw {

namespace bacuptext {
inline constexpr auto kCaption = u"Opciones de copia de seguridad";
inline constexpr auto kCheckBorrar = u"Borrar lista 4 \"Archivos no utilizados\"";
inline constexpr auto kTipCheckBorrar = u"Activar para borrar los archivos no utilizados de la lista 4";
inline constexpr auto kCheckBackup = u"Hacer copia de seguridad de archivos";
inline constexpr auto kTipCheckBackup = u"Copia de seguridad de los archivos a borrar";
inline constexpr auto kCheckRuta = u"Elegir ruta y nombre de Backup";
inline constexpr auto kTipCheckRuta = u"Permite elegir la unidad y nombre de la carpeta de seguridad";
inline constexpr auto kCheckBorraAsociados = u"Borrar todos los asociados      ------>";
inline constexpr auto kTipCheckBorraAsociados = u"Borrar archivos asociados.";
inline constexpr auto kTipImageInfoVip = u"Clic para explicaciones.";
inline constexpr auto kTipAviso = u"Clic para ocultar";
inline constexpr auto kAvisoAsociados =
    u"Con esta opción activa se borraran\r\n"
    u"todos los archivos con extensiones:\r\n"
    u"H2; HDP; HM2; HMP; HG2; HGP; HA2; HAP\r\n"
    u"HF2; HFP\r\n"
    u"Que corresponden a:\r\n"
    u"WAV; MP3; OGG; AIF\r\n"
    u"FLAC\r\n"
    u"CUE y HZ también se borran.\r\n"
    u"Estas extensiones las vuelve a generar SAM\r\n"
    u"al abrir un proyecto.\r\n";
inline constexpr auto kTipCmdBorrar = u"Acceder a la ventana Para borrar";
inline constexpr auto kTipSalir = u"Cerrar ventana";
inline constexpr auto kTipCmdSalir = u"Cerrar la aplicación";
inline constexpr auto kTipCmdMinimizar = u"Minimizar a barra de tareas";
inline constexpr auto kTodoHecho = u" >> Se han efectuado todas las operaciones << ";
inline constexpr auto kAsociadosBorrados = u"Se han borrado: ";
inline constexpr auto kAsociadosBorradosFin = u" archivos asociados";
inline constexpr auto kBack = u"\\Back";
inline constexpr auto kLogName = u"Archivos_Borrados.log";
// The closing label when something was refused or failed.
inline constexpr auto kCuentaBorrados = u"Borrados: ";
inline constexpr auto kCuentaConservados = u"   Conservados: ";
inline constexpr auto kCuentaFallidos = u"   Fallidos: ";
// The backup folder the run made and used.
inline constexpr auto kCarpetaUsada = u"Copia de seguridad en: ";
// Why a run does not start, or stops before anything is deleted.
inline constexpr auto kOcupado = u"Hay una operación en curso: esperar a que termine.";
inline constexpr auto kAnalisisAntiguo =
    u"La lista es de un análisis anterior o se han actualizado los proyectos: volver a abrir el proyecto.";
inline constexpr auto kProyectoCambiado = u"Un proyecto ha cambiado desde el análisis, volver a abrir el proyecto: ";
inline constexpr auto kSinRuta = u"No se ha elegido la carpeta de la copia de seguridad";
inline constexpr auto kRutaNoValida = u"La ruta de la copia de seguridad no es válida: ";
inline constexpr auto kSinUnidad = u"La unidad de la copia de seguridad no existe: ";
inline constexpr auto kSinCarpetaPadre = u"No existe la carpeta donde crear la copia de seguridad: ";
inline constexpr auto kDentroDeProyectos = u"La copia de seguridad no puede estar dentro de una carpeta de proyectos: ";
inline constexpr auto kNoSeCreaCarpeta = u"No se puede crear la carpeta de la copia de seguridad: ";
inline constexpr auto kNoSeCreaLog = u"No se puede crear el registro de borrados: ";
// A file kept by the run: "No borrado (why): path", and how many more.
inline constexpr auto kNoBorrado = u"No borrado (";
inline constexpr auto kNoBorradoFin = u"): ";
inline constexpr auto kYMas = u"  (y %1 más)";
// A listed file whose backup copy is missing: "Sin copia (why): path".
inline constexpr auto kSinCopia = u"Sin copia (";
inline constexpr auto kMotivoSoloCopiado = u"solo copiado: el borrado con copia no incluye los .wma ni los .m4a";
// A log whose last line reached the disk only in part.
inline constexpr auto kRegistroCortado = u"El registro de borrados tiene su última línea cortada: ";
inline constexpr auto kMotivoRepetido = u"repetido";
inline constexpr auto kMotivoNoExiste = u"no existe";
inline constexpr auto kMotivoFueraDeCodigo = u"nombre no admitido";
inline constexpr auto kMotivoSoloLectura = u"solo lectura";
inline constexpr auto kMotivoNombreOcupado = u"nombre repetido en la copia";
inline constexpr auto kMotivoNoAsociado = u"no es asociado";
inline constexpr auto kMotivoCopiaFallida = u"copia fallida";
inline constexpr auto kMotivoRegistroFallido = u"registro fallido";
inline constexpr auto kMotivoBorradoFallido = u"no se pudo borrar";
inline constexpr auto kMotivoCambiado = u"no es el archivo analizado";
}  // namespace bacuptext

// Where the run moves its progress bar and label (pixels).
inline constexpr QPoint kBacUpProgressAt{33, 180};

struct BacUpModel {
  BacUpModel() {
    using namespace bacuptext;
    auto set = [](Control& c, const char16_t* caption, const char16_t* tip) {
      if (caption) c.caption = QString::fromUtf16(caption);
      if (tip) c.toolTip = QString::fromUtf16(tip);
    };
    set(CheckBorrar, kCheckBorrar, kTipCheckBorrar);
    set(CheckBackup, kCheckBackup, kTipCheckBackup);
    set(CheckRuta, kCheckRuta, kTipCheckRuta);
    set(CheckBorraAsociados, kCheckBorraAsociados, kTipCheckBorraAsociados);
    set(ImageInfoVip, nullptr, kTipImageInfoVip);
    set(AvisoAsociados, kAvisoAsociados, kTipAviso);
    AvisoAsociados.visible = false;
    AvisoAsociados.backColor = rgb(255, 192, 192);
    set(cmdBorrar, nullptr, kTipCmdBorrar);
    LabelInfo.visible = false;
    LabelInfo.backColor = rgb(0, 255, 0);
    set(Salir, nullptr, kTipSalir);
    set(cmdSalir, nullptr, kTipCmdSalir);
    set(cmdMinimizar, nullptr, kTipCmdMinimizar);
    XP_Bar.visible = true;
  }

  WindowState window;

  CheckBox CheckBorrar, CheckBackup, CheckRuta, CheckBorraAsociados;
  Image ImageInfoVip;
  Control AvisoAsociados;
  Control cmdBorrar;
  Control LabelInfo;
  ProgressBar XP_Bar;
  Control Salir, cmdSalir, cmdMinimizar;

  // The backup folder (public variable).
  QString ruta;
};

}  // namespace bw

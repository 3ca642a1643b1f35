#pragma once
// `Recuperar`: puts deleted files back from a deletion log. Unloading drops
// this model; the next use starts it afresh.
#include "controls.h"
#include "windowstate.h"

namespace bw {

namespace recuperartext {
inline constexpr auto kCaption = u"Recuperar";
inline constexpr auto kTipCmdOpen = u"Abrir archivo log";
inline constexpr auto kTipListRecuperar = u"Esta lista presenta los archivos que se han borrado";
inline constexpr auto kTipCommand1 = u"Recuperar archivos al origen";
inline constexpr auto kTipSalir = u"Cerrar la aplicación";
inline constexpr auto kFiltro = u"Archivos_Borrados (*.log)|*.log";
inline constexpr auto kNoValido = u"Este archivo no es válido";
inline constexpr auto kHay = u"Hay: ";
inline constexpr auto kAviso = u" >>> AVISO <<< ";
inline constexpr auto kSinArchivos = u"   Este archivo no tiene archivos para recuperar";
inline constexpr auto kTerminada = u"Operación terminada";
// Lines of the log that name no usable path.
inline constexpr auto kLineasDescartadas = u"Líneas descartadas (ruta no válida): ";
inline constexpr auto kFueraDeUnidad = u"El archivo no está en ninguna unidad del programa";
inline constexpr auto kNoSeLee = u"No se puede leer el archivo";
// The closing counts and the replace question.
inline constexpr auto kRecuperados = u"Recuperados: ";
inline constexpr auto kOmitidos = u"   Omitidos: ";
inline constexpr auto kFallidos = u"   Fallidos: ";
inline constexpr auto kReemplazar = u"Ya existe un archivo distinto en:\r\n";
inline constexpr auto kReemplazarPregunta = u"\r\n¿Reemplazarlo con la copia de seguridad?";
inline constexpr auto kTituloReemplazar = u"Recuperar";
inline constexpr auto kOcupado = u"Hay una operación en curso: esperar a que termine.";
// The report of a restore: the files not put back and why.
inline constexpr auto kNoRecuperados = u"No recuperados:";
inline constexpr auto kMotivoSinCopia = u"no hay copia en la carpeta del registro";
inline constexpr auto kMotivoCarpeta = u"no se puede crear su carpeta";
inline constexpr auto kMotivoOcupado = u"hay una carpeta u otro elemento con ese nombre";
inline constexpr auto kMotivoCopia = u"la copia ha fallado";
inline constexpr auto kMotivoDistinta = u"el archivo copiado no coincide con la copia de seguridad";
inline constexpr auto kMotivoRutaNoValida = u"ruta no válida";
inline constexpr auto kMotivoRutaAmbigua = u"su ruta no lleva a un único archivo del disco";
inline constexpr auto kNadaBorrado =
    u"Ningún archivo de este registro se llegó a borrar: todos siguen en su sitio y no hay copia de ellos "
    u"en la carpeta del registro. Es el registro de un borrado simulado.";
inline constexpr auto kSinBorrar = u"No se llegaron a borrar (siguen en su sitio, sin copia):";
// The log's last line was cut short while it was written: its file was never deleted.
inline constexpr auto kLineaCortada = u"Última línea incompleta (su archivo no se borró): ";
}  // namespace recuperartext

struct RecuperarModel {
  RecuperarModel() {
    using namespace recuperartext;
    cmdOpen.toolTip = QString::fromUtf16(kTipCmdOpen);
    ListRecuperar.toolTip = QString::fromUtf16(kTipListRecuperar);
    Label1.visible = false;
    Command1.toolTip = QString::fromUtf16(kTipCommand1);
    Command1.visible = false;
    Salir.toolTip = QString::fromUtf16(kTipSalir);
  }

  WindowState window;

  Control cmdOpen;
  ListBox ListRecuperar;
  Control Label1;
  Control Command1;
  Control Salir;

  // The folder of the log now listed (Windows path with its final "\"): the
  // backup folder that holds the copies.
  QString carpetaLog;
};

}  // namespace bw

#pragma once
// The path update `ActualizarVip`: rewrites the drive paths stored inside the
// listed projects so that they name the places where the files now lie.
//
// For each project of the list, one at a time:
//  - the project is read once; every later step works on those bytes;
//  - its copy in "Originales" is made (never replacing another copy) and
//    checked byte for byte before anything changes;
//  - its pointer file is written beside the copy and read back;
//  - each recorded path that checks out against the bytes is rewritten in
//    place: kept when its file or folder is still there; an audio file goes
//    to the project's "FreezeData" folder when it is there, else to the place
//    a search of the ticked drives finds, else to the project folder; any
//    other file or folder to the project folder when it lies there;
//  - a new path that does not fit in the old one's bytes is not written; a
//    shorter one is followed by zero bytes up to the old end, so the file
//    keeps its size;
//  - the edited bytes replace the project in one step, unless the project
//    changed on disk meanwhile.
// A report closes the run. A project that cannot be handled safely is left as
// it was, and the report says why.
#include "model/program.h"

#include <QString>
#include <functional>

namespace bw::analysis {

// The answer of the missing-file search for one file name.
struct FoundPlace {
  enum class Kind {
    Found,     // `path` is the file's current place
    NotFound,  // no ticked drive holds it
    NoChoice,  // several copies were offered and the chooser was closed
    NoDrives,  // no drive is ticked: nothing was searched
  };
  Kind kind = Kind::NotFound;
  QString path;
};
// Finds the current place of a missing file by its name on the ticked drives.
using FindMissing = std::function<FoundPlace(const QString& fileName)>;

// The search of the ticked drives (one name index shared by the whole run).
FindMissing buscadorDeUnidades(Program& program);

// A seam for tests: points inside a run where a test looks at the files the
// run made or makes a step fail (permissions and full disks do not stop
// root). The program's own run passes none.
struct UpdateHooks {
  // Runs once a project's pointer file is written, before it is read back.
  std::function<void(const QString& pointerFile)> afterPointers;
  // Runs before each project is replaced, with the temporary copy complete;
  // false makes that replacement fail (tests inject failures here).
  std::function<bool(const QString& project)> beforeReplace;
  // Each folder the run creates ("mkdir", host path) and each folder it then
  // syncs ("fsync", host path), in order.
  std::function<void(const char* step, const QString& hostPath)> folderStep;
};

// The click of the label `ActualizarVip`.
void ActualizarVip_Click(Program& program, const FindMissing& find, const UpdateHooks& hooks = {});
void ActualizarVip_Click(Program& program);

// The largest project the update reads and rewrites, in bytes.
inline constexpr qint64 kMaxBytesProyecto = 256LL << 20;

// The run's folder rules, as the run applies them.
// `DirVip` brought back to a folder: cut after its last "\" when it holds
// "VIP" or "vip", or when it names a file.
QString carpetaDeDirVip(const QString& dirVip);
// "Originales\" under a folder.
QString carpetaOriginales(const QString& dirVip);
// Where the original copy of a project in `carpetaProyecto` goes: the same
// subfolders under the Originales folder when the project lies at or below
// `dirVip`, else an "Originales\" of its own folder.
QString carpetaCopia(const QString& dirVip, const QString& carpetaProyecto);

namespace actualizartext {
inline constexpr auto kPreguntaTitulo = u"Leer con atención";
QString pregunta();
inline constexpr auto kTiempo = u"Tiempo actualización";
inline constexpr auto kActualizadosEn = u"Los Vip's actualizados estan en la carpeta: ";
inline constexpr auto kOriginalesEn = u"Los Vip's originales estan en la carpeta: ";
inline constexpr auto kLista = u"Lista de Vip's actualizados: ";
inline constexpr auto kYaActualizados = u"Estos proyectos Vip ya estan actualizados";
inline constexpr auto kActualizados = u"Proyectos Vip actualizados a ubicación actual";
// Closing titles when something was left undone.
inline constexpr auto kEnParte = u"Proyectos Vip actualizados en parte";
inline constexpr auto kNoActualizados = u"Proyectos Vip no actualizados";
inline constexpr auto kSinPunteros = u"No existen archivos de punteros";
inline constexpr auto kCarpetaNoCreada = u"No se puede crear la carpeta de los originales: ";
inline constexpr auto kCarpetaSinAsegurar =
    u"La carpeta de los originales no se pudo asegurar en el disco (¿se ha desconectado la unidad?): ";
// Once a project was rewritten, the unused files on show no longer describe it.
inline constexpr auto kListaRetirada =
    u"Se ha retirado la lista de archivos no utilizados: ya no corresponde a los proyectos actualizados. "
    u"Vuelva a abrir los proyectos antes de borrar archivos.";
inline constexpr auto kCancelado = u" >>> AVISO <<<   Actualización cancelada. Proyectos actualizados: ";
// Per project and per path, in the report.
inline constexpr auto kCopia = u"   Copia original: ";
inline constexpr auto kActualizada = u"   Ruta actualizada: ";
inline constexpr auto kFlecha = u"  ->  ";
inline constexpr auto kNoEncontrado =
    u"   Se conserva (no está en FreezeData, ni en las unidades elegidas, ni en la carpeta del proyecto): ";
inline constexpr auto kSinUnidades =
    u"   Se conserva (no está en FreezeData ni en la carpeta del proyecto, y no hay ninguna unidad "
    u"seleccionada para buscar): ";
inline constexpr auto kSinEleccion = u"   Se conserva (no se eligió ninguna copia): ";
inline constexpr auto kNoEnCarpeta = u"   Se conserva (no está en la carpeta del proyecto): ";
inline constexpr auto kNoCabe = u"   Se conserva (la ruta nueva no cabe en el proyecto): ";
inline constexpr auto kNoCodigo = u"   Se conserva (la ruta nueva tiene caracteres que el proyecto no admite): ";
inline constexpr auto kPunteroMalo = u"   Se omite un puntero que no señala una ruta válida del proyecto, posiciones ";
// %1: the position; %2: the path as far as it can be read.
inline constexpr auto kSinFinal = u"   Se conserva (los punteros no dicen dónde termina la ruta de la posición %1): %2";
inline constexpr auto kEnSuSitio = u"   Rutas que siguen en su sitio: ";
inline constexpr auto kSinCambios = u"   Sin cambios.";
inline constexpr auto kNoActualizado = u"   Proyecto no actualizado: ";
inline constexpr auto kEnOriginales = u"está dentro de una carpeta Originales.";
inline constexpr auto kRepetido = u"ya figura antes en la lista.";
inline constexpr auto kNoLeido = u"no se puede leer.";
// %1: the largest project the update takes, in MiB.
inline constexpr auto kDemasiadoGrande =
    u"es demasiado grande para la actualización: admite proyectos de hasta %1 MiB.";
inline constexpr auto kRutaAmbigua = u"su ruta no lleva a un único archivo del disco: ";
inline constexpr auto kSoloLectura = u"es de solo lectura.";
inline constexpr auto kSinPermiso = u"no tiene permiso para modificarlo.";
inline constexpr auto kOtroDueno = u"pertenece a otro usuario; al reescribirlo pasaría a ser suyo.";
inline constexpr auto kEnlaces =
    u"tiene más de un nombre (enlaces duros); al reescribirlo los otros nombres seguirían con el proyecto antiguo.";
inline constexpr auto kCopiaFallida = u"no se pudo hacer la copia original: ";
inline constexpr auto kCopiaSinAsegurar =
    u"la copia no se pudo asegurar en el disco (¿se ha desconectado la unidad?) en la carpeta ";
inline constexpr auto kSinAsegurar =
    u"   Proyecto reescrito, pero su carpeta no se pudo asegurar en el disco (¿se ha desconectado la unidad?): "
    u"no se sabe si el cambio ha llegado al disco. Compruebe el proyecto; su copia original está en Originales.";
// The cancel notice's line for such a project, followed by its path.
inline constexpr auto kSinAsegurarAviso =
    u"Reescrito sin poder asegurar su carpeta en el disco (compruébelo; su copia original está en Originales): ";
inline constexpr auto kCopiaDistinta =
    u"en Originales ya hay otra copia distinta de este proyecto (de una actualización anterior); "
    u"muévala a otro sitio y vuelva a actualizar.";
inline constexpr auto kPunterosIlegibles = u"el archivo de punteros no se puede leer o no es válido.";
inline constexpr auto kCambiado =
    u"ha cambiado mientras se actualizaba (¿está abierto en Samplitude?); queda como estaba.";
inline constexpr auto kNoEscrito = u"no se pudo escribir; queda como estaba: ";
inline constexpr auto kDetenido = u"actualización cancelada antes de terminar este proyecto; queda como estaba.";
}  // namespace actualizartext

}  // namespace bw::analysis

#pragma once
// The open road: the open button `AbrirFichero` picks a project, lists the
// valid projects of its folder (or folder tree), decodes the chosen one into
// list 1 and all into list 2, finds the unused files (list 4) and the lost
// files, and shows counts and times.
#include "model/program.h"
#include "platform/dirwalk.h"
#include "search/buscar.h"

namespace bw::analysis {

// The library service `Buscar`, loaded on first use with the project reader
// as its project probe.
search::Buscar& buscar(Program& program);

// List 1: the files of the project at `path`, read after its header, with
// their count and `caption` naming the project; a project without audio (a
// MIDI project), or a road already cancelled, shows the notice instead.
void ListarProyectoElegido(Program& program, const QString& path, const QString& caption, bool cancelled = false);

// The click of `AbrirFichero`.
void AbrirFichero_Click(Program& program);

// The one-folder listing: the valid projects of `DirVip`. False when stopped.
// `walker` keeps the listing for the disk scan.
bool ListarVipsDeCarpeta(Program& program, platform::Walker& walker);

// `ListarSubcarpetas`: `List1` := `DirVip` and every folder below it, a folder
// before its subfolders. Returns, for each folder, its ".vip" file names.
// `walker` keeps the listings for the disk scan.
QList<QStringList> ListarSubcarpetas(Program& program, platform::Walker& walker);

// `ListarVipsDeCarpetas`: the valid projects of the folders in `List1`;
// returns the number listed (-1 when stopped).
qint32 ListarVipsDeCarpetas(Program& program, const QList<QStringList>& vipsPorCarpeta);

namespace roadtext {
inline constexpr auto kFiltro = u"Proyectos (*.vip)|*.vip";
inline constexpr auto kSinAudio = u" >>> AVISO <<<   Este proyecto no tiene archivos de audio";
inline constexpr auto kMidi = u"No hay archivos, es un Vip MIDI.";
inline constexpr auto kFueraDeUnidad =
    u"El archivo elegido no está en ninguna unidad del programa y no se puede abrir.\r\n"
    u"Elija un proyecto de una de las unidades.";
inline constexpr auto kCancelado =
    u" >>> AVISO <<<   Análisis cancelado: no se ofrece ningún archivo para borrar.";
inline constexpr auto kIncompleto =
    u" >>> AVISO <<<   Análisis incompleto: no se ha podido leer el proyecto ";
inline constexpr auto kIncompletoFin = u"; no se ofrece ningún archivo para borrar.";
inline constexpr auto kIncompletoCarpeta =
    u" >>> AVISO <<<   Análisis incompleto: no se ha podido leer la carpeta ";
inline constexpr auto kDanado = u" >>> AVISO <<<   Análisis incompleto: el proyecto ";
inline constexpr auto kDanadoFin = u" está dañado (cortado antes de su final); no se ofrece ningún archivo para borrar.";
}  // namespace roadtext

}  // namespace bw::analysis

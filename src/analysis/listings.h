#pragma once
// The text listings of the main window's lists, written into "Listados\"
// under the project folder: one per listed project (list 1), list 2 and list 4.
#include "model/program.h"

namespace bw::analysis {

// The lines of a listing: the date line, a blank line, the two titles, a
// line of dashes, a blank line, then the items, with a line of dashes before
// every project line (a line holding ">") but the first, and a blank line
// after each project line. `ahora`: the local date and time written.
QStringList lineasListado(const QStringList& items, const QString& tituloA, const QString& tituloB,
                          const QDateTime& ahora);

// `SalvarListados(file, list, tituloA, tituloB)`: writes one listing whole
// (Windows-1252, CR LF). False with *error on failure; an empty file name
// writes nothing and is no failure.
bool SalvarListados(Program& program, const QString& file, const ListBox& list, const QString& tituloA = {},
                    const QString& tituloB = {}, QString* error = nullptr);

// The listing folder: the project folder of `DirVip` followed by "Listados\"
// (`DirVip` may name a folder, with or without its final "\", or a project file).
QString carpetaListados(const QString& dirVip);

// The click of `SalvaListados`: the export.
void SalvaListados_Click(Program& program);

namespace listingtext {
inline constexpr auto kFecha = u"Fecha: ";
inline constexpr auto kHora = u"    Hora: ";
inline constexpr auto kListados = u"Listados\\";
inline constexpr auto kArchivosDe = u"Archivos de ";
inline constexpr auto kTotales = u"Archivos Totales.log";
inline constexpr auto kABorrar = u"Archivos a Borrar.log";
inline constexpr auto kIlegible = u"No se ha podido leer el proyecto: ";
inline constexpr auto kCancelada =
    u" >>> AVISO <<<   Exportación de listados cancelada: no se han escrito más listados.";
inline constexpr auto kHecho = u"Listados guardados en: ";
inline constexpr auto kErrores = u"No se han podido guardar estos listados:";
inline constexpr auto kSinCarpeta = u"No se puede crear la carpeta de listados: ";
}  // namespace listingtext

}  // namespace bw::analysis

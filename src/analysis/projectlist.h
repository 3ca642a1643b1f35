#pragma once
// The project list's handlers: a click shows the line and opens the zoomed
// copy of the list, a double click decodes that project into list 1.
#include "analysis/reader.h"
#include "model/program.h"

namespace bw::analysis {

void ListProyectos_Click(Program& program);
void ListProyectos_DblClick(Program& program);

// Decodes the project of line `Index` (from 0) into list 1 and sets the
// headers of lists 1 and 3. A line that does not exist decodes nothing.
// Answers the reader's result (start 0 or end 0: the project could not be read).
ScanResult ListProyectos_Decode(Program& program, int Index);

namespace projectlisttext {
inline constexpr auto kZoomCaption = u"Proyectos Vip's en carpeta: ";
inline constexpr auto kEncontrados = u"Encontrados ";
inline constexpr auto kProyectosEn = u" proyectos en:";
inline constexpr auto kDescodificando = u"Descodificando: ";
inline constexpr auto kUtilizadosEn = u" Archivos utilizados en: ";
}  // namespace projectlisttext

}  // namespace bw::analysis

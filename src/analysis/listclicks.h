#pragma once
// Clicks, presses and keys on the main window's file lists 1 (`ListVip`),
// 2 (`ListUtilizados`) and 4 (`ListBorrar`): a left click opens the zoomed
// copy of the list or previews the clicked file (looked for on the ticked
// drives when it is missing); a right press loads the whole list into the
// playlist. The list's selection (`listIndex`) is set before a click arrives.
#include "model/program.h"

namespace bw::analysis {

// Left clicks. A line outside the list (no selection) does nothing.
void ListVip_Click(Program& program);
void ListUtilizados_Click(Program& program);
void ListBorrar_Click(Program& program);

// Mouse presses, any button (1 left, 2 right); they change neither the
// selection nor the preview.
void ListVip_MouseDown(Program& program, int button, int shift);
void ListUtilizados_MouseDown(Program& program, int button, int shift);
void ListBorrar_MouseDown(Program& program, int button, int shift);

namespace listclicktext {
inline constexpr auto kNoReproducible = u" >>> AVISO <<<   Este archivo no es reproducible";
inline constexpr auto kZoomVip = u"Archivos utilizados en Vip: ";
inline constexpr auto kZoomUtilizados = u"Archivos totales utilizados";
inline constexpr auto kZoomBorrar = u"Archivos totales que no se utilizan";
}  // namespace listclicktext

}  // namespace bw::analysis

#pragma once
// The drop road: project files or folders dropped on the project list take
// the open button's place. The valid dropped projects, or the valid projects
// of a dropped folder tree, become the project list; then the same analysis
// as on the open road runs and publishes through the same gate.
#include "model/program.h"

#include <QStringList>
#include <optional>

namespace bw::analysis {

// `ListProyectos_OLEDragDrop`: `hostPaths` are the dropped items in drop
// order (host paths); nullopt when the data was not a list of files. Refused
// while another operation runs.
void ListProyectos_OLEDragDrop(Program& program, const std::optional<QStringList>& hostPaths);

// Closes the preview windows and hides the result panes before a decode.
void PrepararDescodificacion(Program& program);

// Numbers the gathered projects of `List1` into the project list and runs the
// decode of `DragVip` into list 1 and the analysis of all. `unlistedFolders`:
// the folders the search for the dropped projects could not list (the
// result is then incomplete and offers nothing); `droppedFolders`: the
// dropped folders, whose projects the listing did not show (behind linked
// folders, names without a Windows form) still protect what they name.
void DescodificarCarpeta(Program& program, const QStringList& unlistedFolders = {},
                         const QStringList& droppedFolders = {});

namespace droptext {
inline constexpr auto kAviso = u"Descodificando datos... esperar a que termine.";
inline constexpr auto kFueraDeUnidad =
    u"Estos elementos no están en ninguna unidad del programa y no se pueden cargar:";
}  // namespace droptext

}  // namespace bw::analysis

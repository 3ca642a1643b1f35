#pragma once
// The lost-files window `Perdidos`: shows the lost files and saves them as a
// text file.
#include "model/program.h"

namespace bw::cleanup::perdidos {

// `cmdPerdidos` of the main window: restores, toggles and places the window.
void cmdPerdidos_Click(Program& program);
// `cmdLog`: the save dialog (the window stops being topmost while it is
// open), then `SalvarLog`.
void cmdLog_Click(Program& program);
// Writes every line of the list, each followed by CR LF, to the file at a
// Windows path, replacing its content. Nothing happens for an empty path.
// False when the file could not be written in full.
bool SalvarLog(Program& program, const QString& file);
void Salir_Click(Program& program);  // also `cmdSalir`: hides the window

inline constexpr int kOffsetLeftTwips = 1950, kOffsetTopTwips = 1900;

}  // namespace bw::cleanup::perdidos

#pragma once
// Start-up and exit of the program: the main window's load, the drive choices
// restored from the settings file (or the drive chooser on a first run), and
// the exit that writes them back.
#include "model/program.h"

namespace bw {

// The main window's load, in the program's order: lists and help box,
// labels, the window shown, the drive boxes built, the settings read. On a
// first run (no settings file) the drive chooser is shown with its advice highlighted.
void Form_Load(Program& program);

// The exit: the audio windows go, the drive choices are written. Call it only
// once no operation runs any more. A settings file that cannot be written is
// reported; the old one stays as it was.
void Salir_Click(Program& program);

// The minimise button: the main window's state becomes minimised; the window
// follows its model.
void cmdMinimizar_Click(Program& program);

namespace startuptext {
inline constexpr auto kSinSettings = u"No se ha podido guardar la selección de unidades:\r\n";
}

}  // namespace bw

#pragma once
// The About window `Acerca` and the icon-registration window `Tools`, and the
// main window's links that show them.
#include "program.h"

namespace bw {

// Link "Acerca de..." of the main window: shows or hides the About window;
// shown, it stands at main window + (5000, 5000) twips, in front.
void About_Click(Program& program);
// The About window's link: the desktop's browser opens the forum page.
void Acerca_LabelLink_Click(Program& program);
// The mouse over the About window's background, and over its link.
void Acerca_Form_MouseMove(Program& program);
void Acerca_LabelLink_MouseMove(Program& program);
// The About window's close button: unloads it.
void Acerca_cmdSalir_Click(Program& program);

// Link "Iconos" of the main window: shows the icon window (not modal).
void Label2_Click(Program& program);
// The icon window's import button. Installs the four registry files and
// their icons into the fixed folder where they are missing (never over an
// existing file), then starts the registry editor once per file without
// waiting for it. The result label tells the import started only when all
// four editors started; otherwise it tells what failed. The button hides
// either way: one import per opening of the window.
void Tools_Aceptar_Click(Program& program);
// The icon window's exit button: unloads it.
void Tools_Salida_Click(Program& program);

// The full Windows path of a file of the fixed folder.
QString toolsFilePath(const QString& name);
// The bytes shipped with the program for a registry or icon file; empty for
// an unknown name.
QByteArray shippedToolsFile(const QString& name);

}  // namespace bw

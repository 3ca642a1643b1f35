#pragma once
// The to-delete window `ParaBorrar`: reviewing list 4 before the deletion
// run. Its lines and ticks live in `ParaBorrarModel` and outlive the window.
#include "model/program.h"

namespace bw::cleanup::paraborrar {

// Shows the window (loading it first: it becomes topmost). The lines are
// never refilled here: only a new analysis replaces them.
void Show(Program& program);
// Inverts the window's visibility.
void Toggle(Program& program);

// A key pressed in the window; true when it was consumed.
bool KeyDown(Program& program, int keyCode);
inline constexpr int kKeySpace = 32, kKeyDelete = 46, kKeyPlus = 107, kKeyMinus = 109;

// The user ticked or unticked line i of the tick column.
void ListStatus_Tick(Program& program, int i, bool on);
// The user moved to line i of the path list.
void ListBorrar_Select(Program& program, int i);
// A mouse button pressed on the path list (1 left, 2 right).
void ListBorrar_MouseDown(Program& program, int button);
void CheckAudio_Click(Program& program, bool ticked);
void CheckBorrado_Click(Program& program, bool ticked);
void cmdHecho_Click(Program& program);
void Salir_Click(Program& program);  // also `cmdSalir`
void Label1_Click(Program& program);
void ImageInfoSound_Click(Program& program);
void ImageInfoVip_Click(Program& program);
// A click on one of the help boxes hides it.
void Aviso_Click(Program& program, const QString& name);
// The volume bar: `valor` × 3 pixels high, standing on y = 460.
void VuMe(Program& program, qint16 valor);
// Where the volume bar stands (its height and top come from the model).
inline constexpr QRect kShapeVolDesign{420, 190, 10, 270};

}  // namespace bw::cleanup::paraborrar

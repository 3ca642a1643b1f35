#pragma once
// The main window's keys, drag and double click, which move and dock the
// player group, and the buttons that show and hide the player, the
// information window and the player group as a whole. Docking offsets are
// twips added to the anchor window's place.
#include "program.h"

namespace bw {

// Key codes of the main window's keys.
inline constexpr int kKeyF1 = 112;

// The main window's key handler; it sees every key before the focused
// control and never consumes it.
void Form_KeyDown(Program& program, int keyCode, int shift);
// Double click on the main window's background: the window goes to the
// screen's top left and the satellites follow.
void Form_DblClick(Program& program);
// Mouse press on the background: the drag starts (the window does that);
// a minimised player comes back, and the satellites follow.
void Form_MouseDown(Program& program, int button, int shift);
// The main window has moved (the end of a drag arrives after the press has
// returned): the satellites dock again at its new place, which the window
// has already written into the model.
void Form_Moved(Program& program);

// Shows or hides the player group. Showing it with a playlist starts the
// playlist's first line when nothing is loaded; hiding it never starts
// playback.
void SituarPlayer(Program& program, bool visible);
void cmdPlayer_Click(Program& program);
void CheckPlayer_Click(Program& program);
void AudioInfo_Click(Program& program);

// Keys on lists 2 and 4 (list 1 has none): the full-path popup hides; Space
// has been played or paused already by the main window's handler and is
// consumed here once; every other key yields once. The volume keys change
// the volume in the main window's handler only: one step per press.
void TeclasPlayer(Program& program, int keyCode);
void ListUtilizados_KeyDown(Program& program, int keyCode, int shift);
void ListBorrar_KeyDown(Program& program, int keyCode, int shift);

}  // namespace bw

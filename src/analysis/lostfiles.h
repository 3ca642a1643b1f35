#pragma once
// The lost files: audio files that a project uses but that are no longer
// where the project records them, written into the lost-files window.
#include "analysis/filecache.h"
#include "model/program.h"

namespace bw::analysis {

// `ListarPerdidos`: fills `Perdidos`' list and count label from list 2 and
// shows `cmdPerdidos` when the list holds more than one line. `files` answers
// the existence questions (a fresh cache when null). Stops at a cancel with
// what was written so far.
void ListarPerdidos(Program& program, FileCache* files = nullptr);

}  // namespace bw::analysis

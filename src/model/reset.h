#pragma once
// Reset and cancel of the main window.
#include "program.h"

namespace bw {

// Returns the main window to its empty state.
void cmdReset_Click(Program& program);
// Closes the backup-options, backup-folder and to-delete windows and empties
// the to-delete list: its lines belonged to the lists a reset empties.
void closeCleanupWindows(Program& program);
// Only calls the reset.
void Inicio(Program& program);

// Asks the running decode, search or path update to stop and closes the audio
// windows. `Decoding` is cleared here only when nothing runs: a running
// operation clears it itself once its loop has really ended, so no second
// decode can start inside the first.
void cmdCancelar_Click(Program& program);

// `sPath` up to and including the last `Caracter`; empty when either is empty
// or `Caracter` does not occur.
QString getPath(const QString& sPath, const QString& Caracter);

// Unloads the playlist, media, information and player windows, in this order,
// and then the zoomed list when `withZoomedList`. Unloading the media window
// ends whatever plays.
void unloadAudioWindows(Program& program, bool withZoomedList);
// The cancel's order: player, playlist, media and information windows.
void unloadAudioWindowsOnCancel(Program& program);

}  // namespace bw

#pragma once
// The clean-up from the main window: its three toggles, and closing the
// clean-up windows.
#include "model/program.h"

namespace bw::cleanup {

// `CommandBorrado`: inverts the visibility of `BacUp`, then of `ParaBorrar`.
void CommandBorrado_Click(Program& program);
// `RecuperaBorrados`: shows the restore window.
void RecuperaBorrados_Click(Program& program);

// Installs the main window's clean-up buttons (these two and the lost-files
// button) as the program's `CleanupHooks`.
void installCleanupHooks(Program& program);

}  // namespace bw::cleanup

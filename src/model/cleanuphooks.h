#pragma once
// What the main window's clean-up buttons do. The clean-up code installs
// these; until it does the buttons do nothing. Reached through
// program.windows.get<CleanupHooks>().
#include <functional>

namespace bw {

struct CleanupHooks {
  std::function<void()> CommandBorrado_Click;    // the backup and to-delete windows
  std::function<void()> RecuperaBorrados_Click;  // the restore window
  std::function<void()> cmdPerdidos_Click;       // the lost-files window
};

}  // namespace bw

#pragma once
// What the missing-file search does to the playlist window. The playlist's own
// code installs these; until it does they do nothing. Reached through
// program.windows.get<PlaylistHooks>().
#include <QStringList>
#include <functional>

namespace bw {

struct PlaylistHooks {
  // The selected row of the playlist `Zoom.ListFilesZoom`; -1 when none (or no playlist).
  std::function<int()> selectedRow;
  // Rewrites one row of the playlist with a found path.
  std::function<void(int row, const QString& path)> setRow;
  // Several copies found outside a path update: the playlist is emptied,
  // `Zoom.Files` reads "Hay n archivos duplicados" and is shown, the window
  // is shown, and the playlist gets every path, one row each, in order.
  std::function<void(const QStringList& paths)> showCopies;
};

// Requests that must wait until the running operation has ended (the
// controller carries them out after the handler returns).
struct PendingActions {
  bool reset = false;
};

}  // namespace bw

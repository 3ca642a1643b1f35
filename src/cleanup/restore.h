#pragma once
// Putting deleted files back from the backup folder, without widgets.
#include "cleanup/copier.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace bw::cleanup {

enum class Reemplazo { Si, No, SiATodos, NoATodos };

// A logged file that was not put back, and why (for the user).
struct NoRecuperado {
  QString path;
  QString motivo;
  friend bool operator==(const NoRecuperado&, const NoRecuperado&) = default;
};

struct RestoreOutcome {
  int recuperados = 0;
  // The same bytes already there, the user kept the file there, or the file
  // was never deleted (see `sinBorrar`).
  int omitidos = 0;
  int fallidos = 0;  // no copy in the backup folder, a folder that cannot be made, a failed copy
  QList<NoRecuperado> problemas;  // every failure, in log order
  // Files with no copy in the backup folder that are still in their place:
  // the run never deleted them (a simulated run logs files it neither copies
  // nor deletes).
  QStringList sinBorrar;
  // Every logged file is one of `sinBorrar`: nothing of this log was deleted.
  bool nadaBorrado() const { return !sinBorrar.isEmpty() && recuperados == 0 && fallidos == 0 && omitidos == sinBorrar.size(); }
};

// Copies each logged path's file from `carpetaLog` (the log's own folder, a
// Windows path ending in "\") back to the path. A missing original folder is
// created. A target with the same bytes is left as it is; any other existing
// target is replaced only when `preguntar(target)` says so (its "to all"
// answers hold for the rest of the run). Paths are expected to have passed
// isRestorablePath().
RestoreOutcome restaurar(const QStringList& rutas, const QString& carpetaLog, FileCopier& copier,
                         const std::function<Reemplazo(const QString& target)>& preguntar,
                         const std::function<void(int, int)>& progress = {});

}  // namespace bw::cleanup

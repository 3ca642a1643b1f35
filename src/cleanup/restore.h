#pragma once
// Putting deleted files back from the backup folder, without widgets.
#include "cleanup/copier.h"

#include <QStringList>
#include <functional>

namespace bw::cleanup {

enum class Reemplazo { Si, No, SiATodos, NoATodos };

struct RestoreOutcome {
  int recuperados = 0;
  int omitidos = 0;  // the same bytes already there, or the user kept the file there
  int fallidos = 0;  // no copy in the backup folder, a folder that cannot be made, a failed copy
  QStringList problemas;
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

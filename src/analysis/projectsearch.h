#pragma once
// The one search for the project files (".vip", any case, hidden ones too)
// lying in a set of folders or anywhere below them. The analysis reads every
// project it finds for the files it names; the check before a deletion run
// searches again and compares: both go through this search, so they always
// look in the same places and name a project the same way.
#include "platform/dirwalk.h"

#include <QStringList>
#include <functional>

namespace bw::analysis {

struct ProjectsFound {
  // Each project once, in the order found: first those of the walks of the
  // scanned folders, then of the protection folders, then those a Windows
  // walk does not show (names without a Windows form, by host path, and
  // what lies below linked folders, each folder once). A project's Windows
  // path, or its host path (starting with "/") where a name on its way has
  // no Windows form.
  QStringList projects;
  QStringList hosts;  // the host path of each
  // Folders below the searched ones that are there but could not be listed:
  // what projects they hold is unknown. Windows paths (final "\"), or host paths.
  QStringList unlisted;
  // Where the search was when `step` stopped it; empty when it ran to its end.
  QString stoppedIn;
};

// A project's key: Windows paths ignore case, host paths do not.
QString projectKey(const QString& path);

struct ProjectSearch {
  // Folders (Windows paths) walked whole; `visit` sees each folder their walks list.
  QStringList scanned;
  // Folders (Windows paths) read only for their projects.
  QStringList protection;
  // Each folder listed by the walks of `scanned`, in walk order; false stops.
  std::function<bool(const platform::WalkFolder&)> visit;
  // After the walk of each scanned folder (its index in `scanned`).
  std::function<void(qsizetype)> scannedDone;
  // Called after each folder the search lists; false stops the search.
  std::function<bool()> step;
};

// Runs the search through `walker` (a walker that keeps its listings lends
// them to `visit`'s callers and lists each folder once). False when `visit`
// or `step` stopped it.
bool buscarProyectos(const ProjectSearch& search, platform::Walker& walker, ProjectsFound& found);

}  // namespace bw::analysis

#pragma once
// The analysis of a set of projects as a plain value: list 2 and the projects
// behind it, the disk scan of the project folders, the deletion candidates,
// the side files and the lost files, and what a later step needs to tell
// whether the projects have changed since (the size and modification time of
// every project read, and every project file lying in the scanned folders).
//
// Nothing in here touches the main window: the roads publish a result through
// the one gate of the analysis roads, and only a complete result offers anything for
// deletion.
#include "platform/fileops.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace bw::analysis {

// A project file as the analysis read it.
struct ProjectStamp {
  QString path;              // Windows path
  platform::FileStamp stamp;  // the host file, as it was while it was read
  friend bool operator==(const ProjectStamp&, const ProjectStamp&) = default;
};

struct AnalysisResult {
  // The project lines analysed (list 3), in order.
  QStringList projects;

  // List 2: a header line per decoded project and the paths it uses, each
  // path once (under the first project that names it), unless cancelled.
  QStringList used;
  qint32 usedFiles = 0;        // paths added by the decode (`NumArchivos`)
  qint32 decodedProjects = 0;  // listed projects with at least one audio path
  qint32 usedDuplicates = 0;   // paths removed from list 2 as repeated

  // The project folders (Windows, final "\"), first named first, and what
  // the disk scan found in them (`List1` after the scan), per folder, per
  // pattern, in walk order. The analysis itself keeps its scan as listing
  // entries and leaves `scan` empty; ListarArchivosCarpetas fills it.
  QStringList folders;
  // Folders not scanned whose projects protect what they name (a dropped folder).
  QStringList protectionFolders;
  QStringList scan;
  // The scanned files that match no used file (`List1` after the matching).
  QStringList unmatched;

  // List 4: the deletion candidates, each once, in scan order.
  QStringList candidates;
  // Each candidate's host file as the scan saw it, by its path as listed; a
  // candidate without one (it could not be examined) is never deleted.
  QHash<QString, platform::FileIdentity> candidateIdentities;
  qint32 candidatesFound = 0;      // before repeats were removed (`NumNoUtilizados`)
  qint32 candidateDuplicates = 0;  // repeats removed
  // Side files (".hdp", ".cue"...) that match no used file, each once.
  QStringList sideFiles;
  // Each side file's host file as the scan saw it, as for the candidates.
  QHash<QString, platform::FileIdentity> sideFileIdentities;

  // The lost-files list: project headers, separators and missing paths.
  QStringList lost;
  qint32 lostCount = 0;

  // Every project file read for the result: the listed projects and every
  // other project lying in the scanned folders (they protect their files).
  QList<ProjectStamp> projectsRead;
  // Every project file (".vip") lying in the scanned folders, in walk order,
  // backups included: its Windows path, or its host path (starting with "/")
  // where a name on its way has no Windows form. Those below linked folders
  // and folders without a Windows name come after the walk's own.
  QStringList projectFiles;

  // Stopped by a cancel or by the program quitting.
  bool cancelled = false;
  // Projects that could not be read completely (missing, vanished, a read
  // error, shrunk or changed while read), Windows paths.
  QStringList unreadable;
  // Folders under the scanned ones that are there but could not be listed:
  // the projects in them are unknown. Windows paths (final "\\"), or host
  // paths where a name on the way has no Windows form.
  QStringList unreadableFolders;
  // Projects cut short (no end marker, yet audio paths after the own path),
  // Windows paths: what they name is not known.
  QStringList damaged;

  // Only a complete result may offer anything for deletion.
  bool complete() const {
    return !cancelled && unreadable.isEmpty() && unreadableFolders.isEmpty() && damaged.isEmpty();
  }
};

}  // namespace bw::analysis

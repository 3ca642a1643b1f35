#pragma once
// Whether the analysis on show still describes the projects on disk. A run
// that rewrites projects bumps the projects' revision; the analysis records
// the revision it was taken at when it is published. Nothing may be deleted
// on the word of a stale analysis.
#include <QtGlobal>

namespace bw {

struct AnalysisStamp {
  quint64 projectsRevision = 0;  // bumped by every run that rewrote a project
  quint64 analysedAt = 0;        // projectsRevision when the analysis on show was taken

  void projectsRewritten() { ++projectsRevision; }
  void analysisTaken() { analysedAt = projectsRevision; }
  bool stale() const { return analysedAt != projectsRevision; }
};

}  // namespace bw

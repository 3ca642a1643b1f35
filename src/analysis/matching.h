#pragma once
// The classification of the analysis over plain lists: repeated lines, disk
// files that match a used file, candidates for deletion and side files.
#include "analysis/filecache.h"

#include <QHash>
#include <QStringList>
#include <functional>

namespace bw::analysis {

// A line never removed as repeated: project headers and separators.
bool esCabecera(const QString& line);

// Removes every line that repeats an earlier one (exact text), keeping the
// first; headers and separators are never removed. Returns the number
// removed; `lastRemoved` receives the last removed text.
qint32 quitarDuplicados(QStringList& lines, QString* lastRemoved = nullptr);

// A path under a "FreezeData" folder (any case).
bool enFreezeData(const QString& path);

// A used line of list 2 that takes part in the matching (no project header,
// not under "FreezeData").
bool usadoComparable(const QString& line);

// The disk files that match no used file. d matches u when their names are
// equal (ignoring case) and either one is missing or their contents are
// equal, or when d is u (ignoring case). A same-name file of a used file's
// size whose bytes cannot be compared (either side unreadable) matches: it is
// kept, never offered. `step` is called after each disk
// file; when it answers false the pass stops and nullopt is returned.
// `firstOf` (optional, one per disk file): the index of an earlier disk file
// of the same text, whose answer serves, or -1.
std::optional<QStringList> quitarUtilizados(const QStringList& used, const QStringList& disk, FileCache& files,
                                            const QList<qsizetype>* firstOf = nullptr,
                                            const std::function<bool()>& step = {});

// A file of the disk scan as its folder's listing holds it (the listings
// outlive the scan): the scan keeps no text per file.
struct ScanFile {
  const platform::WalkFolder* folder = nullptr;
  const platform::DirEntry* entry = nullptr;
  QString path() const { return folder->windowsPathOf(*entry); }
};

// The disk scan, in scan order, and where a file went in a second time (a
// file under two nested project folders): its index, and the index of its
// first occurrence.
struct DiskScan {
  QList<ScanFile> files;
  // For each file, the index of its first occurrence, -1 for a first one;
  // empty while no file came in twice.
  QList<qint32> firstOf;

  // Appends a file, `first` the index of its first occurrence or -1.
  void append(const ScanFile& file, qsizetype first) {
    if (first >= 0 && firstOf.isEmpty()) firstOf.fill(-1, files.size());
    if (!firstOf.isEmpty()) firstOf.append(qint32(first));
    files.append(file);
  }
  qsizetype firstOfAt(qsizetype i) const { return firstOf.isEmpty() ? -1 : firstOf[i]; }
  // The paths as text, a repeat sharing its first occurrence's text.
  QStringList paths() const;
};

// The same matching over the disk scan: the text of a path is built only for
// the files that are not a used file themselves.
std::optional<QStringList> quitarUtilizados(const QStringList& used, const DiskScan& disk, FileCache& files,
                                            const std::function<bool()>& step = {});

// The disk files that are no used file
// reached through links: a used path whose own name or a folder on its way is
// a link, or a used file outside the scanned folders that links into them,
// names the scanned file it leads to. Each used path that exists is followed
// to its host file, and a disk file that is that host file itself is kept
// (a disk file that is only a link to it may go: removing a link removes no
// bytes). `step` is called after each used path; when it answers false the
// pass stops and nullopt is returned.
std::optional<QStringList> quitarEnlazados(const QStringList& used, const QStringList& disk, FileCache& files,
                                           const std::function<bool()>& step = {});

// A disk file that may be offered for deletion: ".wav", ".aif", ".mp3",
// ".ogg", "flac", ".wma" or ".m4a" ending (any case), not under "FreezeData".
bool esCandidato(const QString& path);

// A side file of the workstation (".h2", ".hdp", ".hm2", ".hmp", ".ha2",
// ".hap", ".hg2", ".hgp", ".hf2", ".hfp", ".cue", ".hz"; any case).
bool esAsociado(const QString& path);

// `ComparaFiles`: both files have the same length and the same bytes,
// compared in blocks of 10000 bytes. False when either name is empty or
// either file cannot be read.
bool ComparaFiles(const QString& file1, const QString& file2);

}  // namespace bw::analysis

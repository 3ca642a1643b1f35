#pragma once
// Listing host folders the way the program's Windows listings behave: entries
// sorted case-insensitively by name (stable numbering, like NTFS), names that
// Windows cannot show skipped, /proc, /sys and /dev never listed.
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace bw::platform {

// Windows attribute bits as the program's filters use them.
enum FileAttribute : quint32 {
  AttrReadOnly = 1,
  AttrHidden = 2,
  AttrDirectory = 16,
  AttrArchive = 32,
};

struct DirEntry {
  QString name;        // the Windows name (same characters as the host name)
  QString hostPath;
  bool isDir = false;  // a folder, or a link to one
  bool isLink = false; // a symbolic link; linked folders are listed, never entered
  bool isRegular = false;  // a regular file (after following a link)
  qint64 size = 0;
  QDateTime created, modified, accessed;
  quint32 attributes = 0;
  bool isHidden() const { return attributes & AttrHidden; }
  // A folder a walk may enter.
  bool isWalkableDir() const { return isDir && !isLink; }
};

// Entries of one host folder; nullopt when it cannot be listed (missing,
// unreadable, a system folder that walks skip).
std::optional<QList<DirEntry>> listFolder(const QString& hostFolder);

// Entries of a folder given by its Windows path.
std::optional<QList<DirEntry>> listWindowsFolder(const QString& windowsFolder);

// Depth-first walk: visit(folderHostPath, entries) for the root, then for each
// walkable subfolder in listing order. Unreadable folders are skipped. The
// visitor returns false to stop the walk.
void walkTree(const QString& hostRoot,
              const std::function<bool(const QString& folder, const QList<DirEntry>& entries)>& visit);

}  // namespace bw::platform

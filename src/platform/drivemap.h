#pragma once
// The drive map: Windows drive letters over host folders.
//
// The map is a folder of entries named like "c:" and "d:", each a symlink to a
// host folder (the layout Wine uses for its dosdevices). It is found in this
// order: the folder named by BRINDLEWICK_DOSDEVICES; $WINEPREFIX/dosdevices;
// ~/.wine/dosdevices; else our own, created on first use under
// $XDG_DATA_HOME/brindlewick/dosdevices, with "c:" pointing to a drive_c folder
// beside it and "z:" pointing to "/".
#include "platform/folderlisting.h"

#include <QHash>
#include <QList>
#include <QProcessEnvironment>
#include <QSet>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>

namespace bw::platform {

// Removable and Fixed are the drives the drive searches offer.
enum class DriveType { Fixed, Removable, CdRom, Network, RamDisk, Unknown };

struct Drive {
  QChar letter;        // upper case
  QString target;      // canonical host folder
  DriveType type = DriveType::Fixed;
  QString label;       // from .windows-label at the drive's root; empty if none
  QString root() const { return QString(letter) + QStringLiteral(":\\"); }
};

class DriveMap {
 public:
  // A map over the given folder; entries that are not links or folders, that
  // dangle or whose names are not "<letter>:" are ignored.
  explicit DriveMap(QString folder);

  // Finds the map folder as described above, creating ours when none exists.
  static QString locateFolder(const QProcessEnvironment& env);

  // The map the program uses; located on first use from the process environment.
  static DriveMap& instance();
  static void setInstance(std::shared_ptr<DriveMap> map);

  const QString& folder() const { return folder_; }
  // The drive types a Wine prefix records for its drives (its system.reg,
  // section [Software\\Wine\\Drives], e.g. "h:"="cdrom"), when the map folder
  // is a prefix's "dosdevices". Letters (lower case) to types.
  static QHash<QChar, DriveType> wineDriveTypes(const QString& mapFolder);

  // Re-reads the map folder.
  void refresh();

  // Present drives, A to Z.
  const QList<Drive>& drives() const { return drives_; }
  // Removable drives whose medium is absent: their entry dangles. They are
  // not drives of the map (nothing is looked up on them), but the drive
  // chooser still offers them. `target` is the entry's link text. A to Z.
  const QList<Drive>& absentRemovable() const { return absentRemovable_; }
  std::optional<Drive> drive(QChar letter) const;

  // The host path of a Windows path. Each component is looked up without
  // regard to case; ".." never climbs above the drive's root; components that
  // do not exist yet are kept as given (so new files can be created).
  // nullopt for an unmapped drive or an invalid path (control characters...).
  std::optional<QString> toHost(QStringView windowsPath) const;

  // The Windows path of a host path: the drive whose target is its longest
  // prefix, the path taken as written (through its links: a linked folder
  // inside a drive stays in that drive); only a path outside every drive as
  // written is taken with its links resolved. nullopt when no drive holds it
  // or a name has no Windows form (hasWindowsForm).
  std::optional<QString> toWindows(const QString& hostPath) const;

  // A Windows path that stands for one host file and comes back from it:
  // toHost then toWindows gives the same path (case aside), and that path
  // leads to the same host path. Paths with names Windows drops or changes
  // ("Audio .", "...") or that no Windows path reaches fail, and so do paths
  // through a name that exists twice in its folder when case is folded
  // ("Twin" and "TWIN"). Writers check it before they write where a path says.
  bool roundTrips(QStringView windowsPath) const;

 private:
  // The drive whose target holds the host path as given, the longest target first.
  const Drive* bestDrive(const QString& hostPath) const;

  QString folder_;
  QList<Drive> drives_;
  QList<Drive> absentRemovable_;
  // What lookups found of the folder part of paths (by drive letter and the
  // folder's components as given): the host folder its first `exact`
  // components reach, each existing as written, and that the next component
  // is not in it (or, when all of them exist, the folder itself). Checked
  // against the folder's listing at each use, so missing files of one folder
  // are not looked for step by step from the drive's root each time.
  struct KnownFolder {
    QString host;
    qsizetype exact = 0;
  };
  mutable QHash<QString, KnownFolder> knownFolders_;
  // What an earlier lookup found of the folder `key` names, while its listing
  // agrees: the host path of `parts`; nullopt when nothing is known (a known
  // folder that no longer agrees is forgotten).
  std::optional<QString> fromKnownFolder(const QString& key, const QStringList& parts) const;
};

}  // namespace bw::platform

#pragma once
// A name index of whole drives for the missing-file search: each drive's
// folder tree is walked once, and every later search of that drive for a file
// name is a look-up. Drives whose folders overlap (a drive over "/" holds the
// folders of all others) share one walk of each host folder, and a host file
// is named once, under the drive whose folder is its longest prefix, as the
// drive map's reverse mapping names it.
#include "platform/operation.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace bw::search {

// A found path lies in a recycle bin or trash folder: its text contains
// "RECICLER" (exact case), or one of its folders is named "RECYCLER",
// "$Recycle.Bin" or "Trash" (any case) or starts with ".Trash".
bool enPapelera(const QString& windowsPath);

// A file name that a name search can look for: not empty, no wildcard.
bool nombreBuscable(const QString& name);

class NameIndex {
 public:
  struct Hit {
    QString hostPath;
    QString windowsPath;
  };

  // The normal files of drive `root` ("D:\") named `name` (case-insensitive;
  // "x.fla" also finds "x.flac", as the system's name matching does), in the
  // order of a depth-first search. The drive is walked on its first search;
  // `yielder` keeps the program alive meanwhile. A walk stopped by the exit
  // leaves the drive unindexed and answers nothing. An unknown drive answers nothing.
  QList<Hit> find(const QString& root, const QString& name, platform::Yielder& yielder);

  // The drive's folder tree has been walked.
  bool covers(const QString& hostFolder) const;
  // Host folders listed so far (each at most once).
  qint64 foldersListed() const { return foldersListed_; }

 private:
  // A folder that holds files: its host and Windows paths with their final separator.
  struct Folder {
    QString hostPrefix;
    QString windowsPrefix;
  };
  struct File {
    qint32 folder;
    QString name;
  };
  bool index(const QString& hostRoot, platform::Yielder& yielder);

  QList<Folder> folders_;
  QList<File> files_;
  QHash<QString, QList<qsizetype>> byName_;  // folded name -> positions in files_
  QStringList covered_;                       // host roots walked
  qint64 foldersListed_ = 0;
};

}  // namespace bw::search

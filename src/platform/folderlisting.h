#pragma once
// The names of host folders as the program knows them: each folder is listed
// once, and the program's own changes in it (a file made, renamed, removed; a
// folder made) are written into what it knows, so a folder the program fills
// is not read again for every new name.
//
// Anything else that changes a folder moves its modification or change time,
// and the folder is listed again. File times are coarse: a change made in the
// same instant as the one the program last saw leaves the times as they were.
// A listing is therefore trusted only until the last change it saw has
// settled (listingSettled); the folder is then listed once more, and from
// then on trusted for as long as its times stay.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace bw::platform {

// A change `changeNs` (nanoseconds since 1970-01-01 UTC) happened long enough
// ago that any later change shows as a new time.
bool listingSettled(qint64 changeNs);

// One folder's names.
class FolderNames {
 public:
  // The host name whose folded form is `name`'s: the first in sorted order
  // when several differ only in case; empty when there is none. Only names
  // with a Windows form (hasWindowsForm) are found.
  QString find(const QString& name) const;
  // The host name a Windows name leads to, as the drive map reads it: the
  // name itself when the folder holds it as written, else find(name).
  QString findAsWritten(const QString& name) const;
  // A folded name that stands for two host names or more.
  bool ambiguous(const QString& foldedName) const;
  // Every name that starts with ".", as on the disk.
  const QSet<QString>& hidden() const { return hidden_; }

 private:
  friend class FolderListings;
  friend class OwnChange;
  void add(const QString& name);
  void remove(const QString& name);

  QHash<QString, QStringList> byFolded_;  // folded name -> host names, sorted
  QSet<QString> hidden_;
};

// The program's one cache of folder listings, by host folder path.
class FolderListings {
 public:
  static FolderListings& instance();

  // The names in a host folder, listed when not known or when the folder
  // changed in a way the program did not write down; nullptr when the path is
  // not a folder that can be listed. Valid until the next call on the cache.
  const FolderNames* namesIn(const QString& hostFolder);

  void forgetAll() { entries_.clear(); }

 private:
  friend class OwnChange;
  struct Stamp {
    quint64 device = 0, inode = 0;
    qint64 modifiedNs = 0, changedNs = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
    qint64 latest() const { return std::max(modifiedNs, changedNs); }
  };
  struct Entry {
    Stamp stamp;
    // The earliest change seen before it had settled: the folder is listed
    // again once it has. -1: none.
    qint64 unsettledChangeNs = -1;
    FolderNames names;
  };
  static bool stampOf(const QString& hostFolder, Stamp& stamp);
  // The entry, when it still describes the folder as it stands (`now`).
  Entry* trusted(const QString& hostFolder, const Stamp& now);

  QHash<QString, Entry> entries_;
};

// One change the program makes in a host folder: made just before the change,
// told what the change added and removed, and ended just after it. When the
// folder still stood as the cache knew it at the start, what it knows follows
// the change; otherwise the folder is listed again at its next look.
//
//   OwnChange change(folder);
//   if (::rename(...) == 0) { change.removed(from); change.added(to); }
class OwnChange {
 public:
  explicit OwnChange(QString hostFolder);
  ~OwnChange();
  OwnChange(const OwnChange&) = delete;
  OwnChange& operator=(const OwnChange&) = delete;

  void added(const QString& name) { changes_.append({true, name}); }
  void removed(const QString& name) { changes_.append({false, name}); }

 private:
  QString folder_;
  bool known_ = false;
  QList<std::pair<bool, QString>> changes_;
};

}  // namespace bw::platform

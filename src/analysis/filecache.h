#pragma once
// What the analysis asks of files, asked once per file: whether a normal file
// exists, its size, and a digest of its bytes for content comparisons. Keys
// ignore case, as the volumes the paths name do. The disk scan seeds it with
// whole folder listings: a file of a listed folder is answered from the
// listing (a name the listing lacks does not exist) and opened through the
// folder's host path, without looking the path up again.
#include "platform/dirwalk.h"
#include "platform/fileops.h"

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace bw::analysis {

class FileCache {
 public:
  // Records a file met by a folder walk.
  void seed(const QString& windowsPath, bool exists, qint64 size);
  // Answers for the files of a listed folder from its listing from now on: a
  // name the listing lacks does not exist. The listing is kept, not copied.
  void seedFolder(std::shared_ptr<const platform::WalkFolder> folder);

  bool exists(const QString& windowsPath);
  // Size of an existing normal file; -1 otherwise.
  qint64 size(const QString& windowsPath);
  // A digest of the whole content (a small file's bytes, else a 256-bit
  // hash); nullopt when it cannot be read to its end. Equal bytes always give
  // equal digests; a file that cannot be read
  // counts as possibly equal (the matching keeps it), so a read error or a
  // (practically impossible) collision can only keep a file off the deletion
  // list.
  std::optional<QByteArray> digest(const QString& windowsPath);
  // The host file's identity as the walk saw it (a listed folder's entry of
  // exactly that name), else as it is now; nullopt when it is no regular
  // file or cannot be examined.
  std::optional<platform::FileIdentity> identity(const QString& windowsPath);

  // A host file as a device and inode.
  using HostFile = QPair<quint64, quint64>;
  // The host file a path leads to, every link on its way followed (its
  // folders and its own name), its name matched without regard to case;
  // nullopt when it leads to no regular file or cannot be examined.
  std::optional<HostFile> fileReached(const QString& windowsPath);
  // The host file a path names itself: nullopt when its own name is a link
  // (removing a link removes no file's bytes), or when it is no regular file.
  std::optional<HostFile> fileItself(const QString& windowsPath);

  // Where the listings place a path: the listed folder that answers for it
  // and its entry of that name there (nullptr: the listing has none). nullopt
  // when no listing answers for it: its folder was not listed, or the folder
  // holds names the listing leaves out and this name is not among the listed.
  struct Place {
    const platform::WalkFolder* folder = nullptr;
    const platform::DirEntry* entry = nullptr;
  };
  std::optional<Place> placeOf(const QString& windowsPath);
  // The host file a listed entry that is no link is, as its listing gives it
  // (the folder's device and the entry's listed inode number): right for
  // every such entry unless something is mounted inside the listed folders.
  static HostFile listedFile(const Place& p) {
    return HostFile{p.folder->extras.device, p.entry->listedInode};
  }
  // Whether something is mounted on a name of a listed folder (a file or a
  // folder mounted there is another file than its listing shows), or the
  // mounts cannot be read.
  bool mountsInsideListings();

  void clear();
  qsizetype filesRead() const { return filesRead_; }

  // How the cache opens a file for its digest: by default the file itself.
  // Tests put a failing device in its place (permissions do not stop root).
  using Opener = std::function<std::unique_ptr<QIODevice>(const QString& windowsPath)>;
  static Opener& opener();

 public:
  // A path as a key that ignores case the way platform::foldCase does.
  struct Key {
    QString path;
    friend bool operator==(const Key& a, const Key& b);
    friend size_t qHash(const Key& k, size_t seed);
  };

 private:
  struct Entry {
    bool exists = false;
    qint64 size = -1;
    bool digestTried = false;
    std::optional<QByteArray> digest;
    QString hostFolder;  // shared by the entries of one folder
    QString name;        // empty: hostFolder is the file's whole host path
  };
  Entry& entry(const QString& windowsPath);
  const platform::WalkFolder* listedFolder(QStringView folder);
  // The entry of that name in the folder listedFolder() answered last.
  const platform::DirEntry* findInLastFolder(QStringView name);

  QHash<Key, Entry> entries_;
  QHash<Key, std::shared_ptr<const platform::WalkFolder>> folders_;
  const platform::WalkFolder* lastFolder_ = nullptr;  // the folder asked last, and its path
  QString lastFolderPath_;
  qsizetype lastIndex_ = -2;  // index of the entry found last in that folder; -2: none
  QByteArray block_;          // read buffer of the digests
  qsizetype filesRead_ = 0;
};

}  // namespace bw::analysis

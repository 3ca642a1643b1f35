#pragma once
// Listing and walking folders the way the program's Windows listings behave:
// entries sorted case-insensitively by name (stable numbering, like NTFS),
// names that have no Windows form skipped (hasWindowsForm, and names that
// exist twice in their folder when case is folded: a Windows path could not
// tell them apart), /proc, /sys and /dev never listed. What a Windows walk
// leaves out is still reached by host path where projects must be found
// (filesBeyondWalk).
//
// A listing reads the folder's names and types. Only folders, links and
// entries of a type the file system does not report are examined (stat) at
// once: a walk needs them. A file is examined the first time a caller asks for
// its size, times or attributes, so a walk that only sorts files by name and
// type examines none of them.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace bw::platform {

// Windows attribute bits as the program's filters use them.
enum FileAttribute : quint32 {
  AttrReadOnly = 1,
  AttrHidden = 2,
  AttrDirectory = 16,
  AttrArchive = 32,
};

// What a folder's listing knows beyond its entries: the folder's own identity
// and what a Windows walk of it does not show.
struct ListingBeyondEntries {
  quint64 device = 0, inode = 0;  // the folder's own identity
  QStringList hostOnly;           // names without a Windows form, as the host has them
  QList<quint8> hostOnlyTypes;    // the directory-entry type (DT_*) of each of them
  bool linkedFolders = false;     // some entry is a link to a folder
  // Links whose target is there but could not be examined (not "no such
  // file"): what they lead to is unknown.
  QStringList unreachableLinks;
};

class DirEntry {
 public:
  QString name;            // the Windows name (same characters as the host name)
  bool isDir = false;      // a folder, or a link to one
  bool isLink = false;     // a symbolic link; a walk lists linked folders but never enters them
  bool isRegular = false;  // a regular file (after following a link)

  // The extension (the text after the last ".") in ASCII lower case, one byte
  // per character, the first in the lowest byte; 0 when there is none, or it
  // is longer than four characters or not plain ASCII. Filters by type ask it
  // of every entry without reading the name again.
  quint32 extension = 0;
  static constexpr quint32 packExtension(const char* lowerAscii) {
    quint32 key = 0;
    for (int i = 0; i < 4 && lowerAscii[i]; ++i) key |= quint32(static_cast<unsigned char>(lowerAscii[i])) << (8 * i);
    return key;
  }

  // Facts of the entry's examination (after following a link), taken the
  // first time one of them is asked.
  qint64 size() const { return facts().size; }  // bytes of a regular file, else 0
  bool followed() const { return facts().followed; }  // the entry (or its link's target) could be examined
  bool writable() const { return facts().writable; }
  qint64 createdNs() const { return facts().createdNs; }  // since 1970-01-01 UTC
  qint64 modifiedNs() const { return facts().modifiedNs; }
  qint64 accessedNs() const { return facts().accessedNs; }
  quint64 device() const { return facts().device; }
  quint64 inode() const { return facts().inode; }
  // The inode number the folder listing gave, known without examining the
  // entry. For an entry that is no link and no mount point it is the
  // inode() of the file on the folder's own device.
  quint64 listedInode = 0;

  // The file times as local date-times; invalid when unknown.
  QDateTime created() const;
  QDateTime modified() const;
  QDateTime accessed() const;
  // The Windows attribute word: folder or archive, hidden for a name starting
  // with ".", read-only when the owner may not write.
  quint32 attributes() const;
  bool isHidden() const { return name.startsWith(u'.'); }
  // A folder a walk may enter.
  bool isWalkableDir() const { return isDir && !isLink; }

  struct Facts {
    bool followed = false;
    bool writable = true;
    qint64 size = 0;
    qint64 createdNs = 0, modifiedNs = 0, accessedNs = 0;
    quint64 device = 0, inode = 0;
  };

 private:
  friend std::optional<QList<DirEntry>> listFolder(const QString& hostFolder, ListingBeyondEntries* extras,
                                                   bool identityGiven);
  const Facts& facts() const;

  QString folder_;  // the host folder, to examine the entry when first asked
  // Null until examined: most entries of a walk never are, and keep no room
  // for facts (copies of an entry share its facts).
  mutable std::shared_ptr<const Facts> facts_;
};

// Entries of one host folder; nullopt when it cannot be listed (missing,
// unreadable, a system folder that walks skip). With `identityGiven`, the
// folder's identity in `extras` is already known (its parent's listing
// examined it) and is not looked up again.
std::optional<QList<DirEntry>> listFolder(const QString& hostFolder, ListingBeyondEntries* extras = nullptr,
                                          bool identityGiven = false);

// A seam for tests, asked before each listing: whether a folder may be
// listed. It stands in for a folder the user may not read (permissions do
// not stop root, which the tests run as); unset, every folder may.
using ListingGate = std::function<bool(const QString& hostFolder)>;
ListingGate& listingGate();

// Entries of a folder given by its Windows path.
std::optional<QList<DirEntry>> listWindowsFolder(const QString& windowsFolder);

// One folder met by a walk: its Windows path (with its final "\"), its host
// path (worked out once, from its parent's), and its entries.
struct WalkFolder : std::enable_shared_from_this<WalkFolder> {
  QString windowsPath;
  QString hostPath;
  QList<DirEntry> entries;
  ListingBeyondEntries extras;
  QString windowsPathOf(const DirEntry& e) const { return windowsPath + e.name; }
  QString hostPathOf(const DirEntry& e) const;
  // The entry of that name, without regard to case (the first in listing
  // order when several differ only in case); nullptr when there is none.
  const DirEntry* find(QStringView name) const;
  // Whether a Windows walk leaves something of this folder out: names without
  // a Windows form, or linked folders it does not enter (filesBeyondWalk).
  bool reachesBeyond() const;
};

// The one folder walker: given a Windows folder it visits that folder and,
// with `subfolders`, every folder below it, depth first, a folder before its
// subfolders, subfolders in listing order. Linked folders are listed but never
// entered, and a folder reached twice (a mount inside itself) is entered once,
// so every walk ends. Folders that cannot be listed are skipped; a folder that
// vanishes mid-walk just contributes nothing. The visitor answers false to stop.
//
// A walker that keeps its listings (`keep`) lists each folder once for its
// whole life: walking a folder again, or a folder below one already walked,
// reads nothing from the disk.
class Walker {
 public:
  explicit Walker(bool keep = false) : keep_(keep) {}

  // False when the visitor stopped the walk.
  using Visit = std::function<bool(const WalkFolder&)>;
  bool walk(const QString& windowsFolder, bool subfolders, const Visit& visit);
  // The same from a folder whose host path is already known.
  bool walk(const QString& windowsFolder, const QString& hostFolder, bool subfolders, const Visit& visit);

  // One folder's listing; nullptr when it cannot be listed.
  std::shared_ptr<const WalkFolder> folder(const QString& windowsFolder);

  // The folders (Windows paths, final "\") this walker met that exist but
  // could not be listed, each once, in the order met.
  const QStringList& unlisted() const { return unlisted_; }

 private:
  // `identity`: the folder's, when its parent's listing gave it.
  std::shared_ptr<const WalkFolder> load(const QString& windowsFolder, const QString& hostFolder,
                                         const QPair<quint64, quint64>* identity = nullptr);
  void noteUnlisted(const QString& windowsFolder, const QString& hostFolder);

  bool keep_;
  QStringList unlisted_;
  QHash<QString, std::shared_ptr<const WalkFolder>> kept_;  // by folded Windows path
};

// Folders by identity (device, inode).
using FolderIds = QSet<QPair<quint64, quint64>>;

// A file found by host path; `windowsPath` is empty when some name on its way
// has no Windows form.
struct HostFile {
  QString hostPath;
  QString windowsPath;
};

// The files of a walked folder that a Windows walk does not show, and every
// one under the folders it does not enter: its names without a Windows form
// and, below its linked folders and folders without a Windows name, every
// folder (links followed), each entered once: folders in `entered` are not
// entered again and the ones entered here are added. Files whose names
// `wanted` accepts go to `files`; folders that exist but cannot be listed go
// to `unlisted` (Windows path with final "\" when there is one, else the
// host path). `step`, when given, is called before each folder is listed; when
// it answers false the walk stops and false is returned (a link may lead far).
bool filesBeyondWalk(const WalkFolder& folder, const std::function<bool(QStringView name)>& wanted,
                     FolderIds& entered, QList<HostFile>& files, QStringList& unlisted,
                     const std::function<bool()>& step = {});

// The Windows form of a folder path with exactly one final "\".
QString withFinalBackslash(const QString& windowsFolder);

}  // namespace bw::platform

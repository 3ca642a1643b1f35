#include "dirwalk.h"

#include "codepage.h"
#include "drivemap.h"
#include "hosttime.h"
#include "winpath.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace bw::platform {
namespace {

bool isSystemFolder(const QString& path) {
  for (const char* f : {"/proc", "/sys", "/dev"}) {
    const QString s = QString::fromLatin1(f);
    if (path == s || path.startsWith(s + u'/')) return true;
  }
  return false;
}

// DirEntry::extension of a host name.
quint32 extensionOf(const char* raw) {
  const char* dot = std::strrchr(raw, '.');
  if (!dot) return 0;
  char lower[5] = {};
  int n = 0;
  for (const char* p = dot + 1; *p; ++p, ++n) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (n == 4 || c >= 0x80) return 0;
    lower[n] = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return DirEntry::packExtension(lower);
}

QDateTime localTime(bool known, qint64 ns) {
  if (!known) return {};
  return QDateTime::fromMSecsSinceEpoch(ns / 1000000);
}

// A folder that may be there but could not be listed (not one walks skip). A
// walk that meets one has not seen everything below it. Only "not there" (no
// such entry, or something on the way that is no folder) or "no folder" is
// sure to hide nothing: a path too long to open, a loop of links, a closed
// folder on the way, an I/O error or too many open files all may.
bool existsButClosed(const QString& host) {
  if (isSystemFolder(host)) return false;
  struct stat st;
  if (::stat(QFile::encodeName(host).constData(), &st) == 0) return S_ISDIR(st.st_mode);
  return errno != ENOENT && errno != ENOTDIR;
}

// The directory-entry type of a listed entry, as the walk learnt it.
quint8 direntTypeOf(const DirEntry& e) {
  if (e.isLink) return DT_LNK;
  if (e.isDir) return DT_DIR;
  return e.isRegular ? DT_REG : DT_UNKNOWN;
}

// The facts of one stat call.
DirEntry::Facts factsOf(const struct stat& st) {
  DirEntry::Facts f;
  f.followed = true;
  f.size = S_ISREG(st.st_mode) ? static_cast<qint64>(st.st_size) : 0;
  f.modifiedNs = nanoseconds(st.st_mtim);
  f.accessedNs = nanoseconds(st.st_atim);
  f.createdNs = nanoseconds(st.st_ctim);
  f.writable = st.st_mode & S_IWUSR;
  f.device = st.st_dev;
  f.inode = st.st_ino;
  return f;
}

// The facts of an entry that could not be examined, shared by all of them.
const std::shared_ptr<const DirEntry::Facts>& unknownFacts() {
  static const auto none = std::make_shared<const DirEntry::Facts>();
  return none;
}

}  // namespace

const DirEntry::Facts& DirEntry::facts() const {
  if (!facts_) {
    const QString path = folder_ == QStringLiteral("/") ? folder_ + name : folder_ + u'/' + name;
    struct stat st;
    // Not there any more (or no longer readable): nothing is known of it.
    facts_ = ::stat(QFile::encodeName(path).constData(), &st) == 0 ? std::make_shared<const Facts>(factsOf(st))
                                                                   : unknownFacts();
  }
  return *facts_;
}

QDateTime DirEntry::created() const { return localTime(followed(), createdNs()); }
QDateTime DirEntry::modified() const { return localTime(followed(), modifiedNs()); }
QDateTime DirEntry::accessed() const { return localTime(followed(), accessedNs()); }

quint32 DirEntry::attributes() const {
  quint32 a = isDir ? AttrDirectory : AttrArchive;
  if (isHidden()) a |= AttrHidden;
  if (followed() && !writable()) a |= AttrReadOnly;
  return a;
}

namespace {

// A folder opened for its listing; nullptr when it may not be listed (a
// system folder, the gate's refusal) or cannot be opened.
DIR* openListing(const QString& folder) {
  if (isSystemFolder(folder)) return nullptr;
  if (const ListingGate& gate = listingGate(); gate && !gate(folder)) return nullptr;
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* dir = ::fdopendir(fd);
  if (!dir) ::close(fd);
  return dir;
}

// Sorts the entries as NTFS lists them (case ignored) and takes out names
// that differ only in case: one Windows path would stand for either, so
// neither has a Windows form (they go to the names a listing knows beyond
// its entries).
void sortWithoutTwins(QList<DirEntry>& out, ListingBeyondEntries* extras) {
  std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
    const int c = compareIgnoreCase(a.name, b.name);
    return c != 0 ? c < 0 : a.name < b.name;
  });
  qsizetype kept = 0;
  bool sameAsPrevious = false;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const bool sameAsNext = i + 1 < out.size() && compareIgnoreCase(out[i].name, out[i + 1].name) == 0;
    const bool twice = sameAsPrevious || sameAsNext;
    sameAsPrevious = sameAsNext;
    if (twice) {
      if (extras) {
        extras->hostOnly.append(out[i].name);
        extras->hostOnlyTypes.append(direntTypeOf(out[i]));
      }
      continue;
    }
    if (kept != i) out[kept] = std::move(out[i]);
    ++kept;
  }
  out.resize(kept);
  out.squeeze();  // walks keep thousands of listings
}

}  // namespace

std::optional<QList<DirEntry>> listFolder(const QString& hostFolder, ListingBeyondEntries* extras, bool identityGiven) {
  QString folder = hostFolder;
  while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
  DIR* dir = openListing(folder);
  if (!dir) return std::nullopt;
  const int fd = ::dirfd(dir);

  if (extras && !identityGiven) {
    struct stat self;
    if (::fstat(fd, &self) == 0) {
      extras->device = self.st_dev;
      extras->inode = self.st_ino;
    }
  }
  QList<DirEntry> out;
  // readdir answers null at the end and on an error alike; only errno tells
  // a listing cut short by an I/O error from a whole one.
  bool listedWhole = true;
  for (;;) {
    errno = 0;
    struct dirent* de = ::readdir(dir);
    if (!de) {
      listedWhole = errno == 0;
      break;
    }
    const char* raw = de->d_name;
    if (raw[0] == '.' && (raw[1] == 0 || (raw[1] == '.' && raw[2] == 0))) continue;
    const QString name = QFile::decodeName(raw);
    if (!hasWindowsForm(name)) {
      if (extras) {
        extras->hostOnly.append(name);
        extras->hostOnlyTypes.append(de->d_type);
      }
      continue;
    }
    DirEntry e;
    e.name = name;
    e.folder_ = folder;
    e.extension = extensionOf(raw);
    e.listedInode = de->d_ino;
    if (de->d_type == DT_REG) {
      // Examined when first asked.
      e.isRegular = true;
    } else {
      // Folders (the walk needs their identity), links (to follow them) and
      // entries of unknown type are examined now.
      struct stat lst, st;
      if (::fstatat(fd, raw, &lst, AT_SYMLINK_NOFOLLOW) != 0) continue;  // vanished meanwhile
      e.isLink = S_ISLNK(lst.st_mode);
      const bool followed = e.isLink ? ::fstatat(fd, raw, &st, 0) == 0 : (st = lst, true);
      e.facts_ = followed ? std::make_shared<const DirEntry::Facts>(factsOf(st)) : unknownFacts();
      if (followed) {
        e.isDir = S_ISDIR(st.st_mode);
        e.isRegular = S_ISREG(st.st_mode);
      } else if (extras && errno != ENOENT && errno != ENOTDIR) {
        // A link whose target is there but out of reach (a closed folder on
        // the way, too many links, a name too long) may lead to a folder.
        extras->unreachableLinks.append(name);
      }
      if (extras && e.isLink && e.isDir) extras->linkedFolders = true;
    }
    out.append(std::move(e));
  }
  ::closedir(dir);
  if (!listedWhole) return std::nullopt;
  sortWithoutTwins(out, extras);
  return out;
}

ListingGate& listingGate() {
  static ListingGate gate;
  return gate;
}

std::optional<QList<DirEntry>> listWindowsFolder(const QString& windowsFolder) {
  const auto host = DriveMap::instance().toHost(windowsFolder);
  if (!host) return std::nullopt;
  return listFolder(*host);
}

QString WalkFolder::hostPathOf(const DirEntry& e) const {
  return hostPath == QStringLiteral("/") ? hostPath + e.name : hostPath + u'/' + e.name;
}

const DirEntry* WalkFolder::find(QStringView name) const {
  const auto it = std::lower_bound(entries.cbegin(), entries.cend(), name, [](const DirEntry& e, QStringView n) {
    return compareIgnoreCase(e.name, n) < 0;
  });
  if (it == entries.cend() || compareIgnoreCase(it->name, name) != 0) return nullptr;
  return &*it;
}

bool WalkFolder::reachesBeyond() const {
  return !extras.hostOnly.isEmpty() || extras.linkedFolders || !extras.unreachableLinks.isEmpty();
}

QString withFinalBackslash(const QString& windowsFolder) {
  QString f = windowsFolder;
  while (f.endsWith(u'\\')) f.chop(1);
  return f + u'\\';
}

std::shared_ptr<const WalkFolder> Walker::load(const QString& windowsFolder, const QString& hostFolder,
                                               const QPair<quint64, quint64>* identity) {
  const QString key = keep_ ? foldCase(windowsFolder) : QString();
  if (keep_) {
    const auto it = kept_.constFind(key);
    if (it != kept_.cend()) return *it;
  }
  std::shared_ptr<WalkFolder> f;
  ListingBeyondEntries extras;
  if (identity) {
    extras.device = identity->first;
    extras.inode = identity->second;
  }
  if (auto entries = listFolder(hostFolder, &extras, identity != nullptr)) {
    f = std::make_shared<WalkFolder>();
    f->windowsPath = windowsFolder;
    f->hostPath = hostFolder;
    f->entries = std::move(*entries);
    f->extras = std::move(extras);
  } else {
    noteUnlisted(windowsFolder, hostFolder);
  }
  if (keep_) kept_.insert(key, f);
  return f;
}

void Walker::noteUnlisted(const QString& windowsFolder, const QString& hostFolder) {
  // Gone (or never there, or no folder): nothing to read. A folder there but
  // closed: the walk is not whole.
  if (!existsButClosed(hostFolder)) return;
  for (const QString& u : unlisted_)
    if (equalsIgnoreCase(u, windowsFolder)) return;
  unlisted_.append(windowsFolder);
}

std::shared_ptr<const WalkFolder> Walker::folder(const QString& windowsFolder) {
  const QString w = withFinalBackslash(windowsFolder);
  if (keep_) {
    const auto it = kept_.constFind(foldCase(w));
    if (it != kept_.cend()) return *it;  // a folder that could not be listed was noted then
  }
  const auto host = DriveMap::instance().toHost(w);
  if (!host) return nullptr;
  return load(w, *host);
}

bool Walker::walk(const QString& windowsFolder, bool subfolders, const Visit& visit) {
  const QString w = withFinalBackslash(windowsFolder);
  if (keep_) {
    const auto it = kept_.constFind(foldCase(w));
    if (it != kept_.cend()) {
      if (*it) return walk(w, (*it)->hostPath, subfolders, visit);
      return true;  // could not be listed, as noted then
    }
  }
  const auto host = DriveMap::instance().toHost(w);
  if (!host) return true;
  return walk(w, *host, subfolders, visit);
}

bool Walker::walk(const QString& windowsFolder, const QString& hostFolder, bool subfolders, const Visit& visit) {
  struct Pending {
    QString windowsPath, hostPath;
    QPair<quint64, quint64> identity{};  // as the parent's listing gave it; the first folder's is looked up
  };
  QList<Pending> stack{{withFinalBackslash(windowsFolder), hostFolder}};
  FolderIds entered;
  bool first = true;
  while (!stack.isEmpty()) {
    const Pending next = stack.takeLast();
    const auto folder = load(next.windowsPath, next.hostPath, first ? nullptr : &next.identity);
    first = false;
    if (!folder) continue;  // noted by load
    // The first folder's identity comes from its listing; the others' were marked when queued.
    entered.insert({folder->extras.device, folder->extras.inode});
    if (!visit(*folder)) return false;
    if (!subfolders) break;
    // Marked once queued, so a folder reached twice is entered only the first time.
    QList<const DirEntry*> children;
    for (const DirEntry& e : folder->entries) {
      if (!e.isWalkableDir() || entered.contains({e.device(), e.inode()})) continue;
      entered.insert({e.device(), e.inode()});
      children.append(&e);
    }
    for (auto it = children.crbegin(); it != children.crend(); ++it)
      stack.append({folder->windowsPath + (*it)->name + u'\\', folder->hostPathOf(**it), {(*it)->device(), (*it)->inode()}});
  }
  return true;
}

namespace {

struct BeyondWalk {
  const std::function<bool(QStringView)>& wanted;
  FolderIds& entered;
  QList<HostFile>& files;
  QStringList& unlisted;
  const std::function<bool()>& step;
  // Folders to enter: host path, and Windows path with final "\" (empty when
  // some name on the way has none). Each is marked entered when queued.
  QList<QPair<QString, QString>> stack;

  static QString child(const QString& folder, const QString& name) {
    return folder == QStringLiteral("/") ? folder + name : folder + u'/' + name;
  }

  // Marks a folder entered; false when it was entered already.
  bool markEntered(quint64 device, quint64 inode) {
    if (entered.contains({device, inode})) return false;
    entered.insert({device, inode});
    return true;
  }

  // The names without a Windows form in a folder, of the types its listing
  // gave: wanted files are taken, folders are queued to be entered next, in
  // listing order. A plain file is taken by its name alone; anything else is
  // examined to learn what it is.
  void hostOnlyOf(const QString& hostFolder, const ListingBeyondEntries& extras) {
    QStringList folders;
    for (qsizetype i = 0; i < extras.hostOnly.size(); ++i) {
      const QString& name = extras.hostOnly[i];
      const quint8 type = extras.hostOnlyTypes.value(i, DT_UNKNOWN);
      const QString host = child(hostFolder, name);
      if (type == DT_REG) {
        if (wanted(name)) files.append({host, QString()});
        continue;
      }
      if (type != DT_DIR && type != DT_LNK && type != DT_UNKNOWN) continue;
      struct stat st;
      if (::stat(QFile::encodeName(host).constData(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) unlisted.append(host);
        continue;
      }
      if (S_ISREG(st.st_mode)) {
        if (wanted(name)) files.append({host, QString()});
      } else if (S_ISDIR(st.st_mode) && markEntered(st.st_dev, st.st_ino)) {
        folders.append(host);
      }
    }
    for (auto it = folders.crbegin(); it != folders.crend(); ++it) stack.append({*it, QString()});
  }

  // The links of a folder that could not be followed: each may hide a folder.
  void unreachable(const QString& hostFolder, const QString& windowsFolder, const ListingBeyondEntries& extras) {
    for (const QString& name : extras.unreachableLinks)
      unlisted.append(windowsFolder.isEmpty() ? child(hostFolder, name) : windowsFolder + name + u'\\');
  }

  // Every folder queued and every one below them, each once. False when `step` stopped it.
  bool run() {
    while (!stack.isEmpty()) {
      if (step && !step()) return false;
      const auto [h, w] = stack.takeLast();
      ListingBeyondEntries extras;
      const auto entries = listFolder(h, &extras);
      if (!entries) {
        if (existsButClosed(h)) unlisted.append(w.isEmpty() ? h : w);
        continue;
      }
      unreachable(h, w, extras);
      for (const DirEntry& e : *entries) {
        const QString eh = child(h, e.name);
        const QString ew = w.isEmpty() ? QString() : w + e.name;
        if (e.isRegular) {
          if (wanted(e.name)) files.append({eh, ew});
        } else if (e.isDir && markEntered(e.device(), e.inode())) {
          stack.append({eh, ew.isEmpty() ? ew : ew + u'\\'});
        }
      }
      hostOnlyOf(h, extras);
    }
    return true;
  }
};

}  // namespace

bool filesBeyondWalk(const WalkFolder& folder, const std::function<bool(QStringView name)>& wanted,
                     FolderIds& entered, QList<HostFile>& files, QStringList& unlisted,
                     const std::function<bool()>& step) {
  BeyondWalk b{wanted, entered, files, unlisted, step, {}};
  for (const DirEntry& e : folder.entries) {
    if (!e.isDir || !e.isLink || !b.markEntered(e.device(), e.inode())) continue;
    b.stack.append({folder.hostPathOf(e), folder.windowsPathOf(e) + u'\\'});
    if (!b.run()) return false;
  }
  b.unreachable(folder.hostPath, folder.windowsPath, folder.extras);
  b.hostOnlyOf(folder.hostPath, folder.extras);
  return b.run();
}

}  // namespace bw::platform

#include "dirwalk.h"

#include "codepage.h"
#include "drivemap.h"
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

qint64 nanoseconds(const struct timespec& ts) { return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec; }

QDateTime localTime(bool known, qint64 ns) {
  if (!known) return {};
  return QDateTime::fromMSecsSinceEpoch(ns / 1000000);
}

// A name a Windows listing can show, as far as the name alone tells.
bool showable(const QString& name) { return hasWindowsForm(name); }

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

}  // namespace

const DirEntry::Facts& DirEntry::facts() const {
  if (!examined_) {
    examined_ = true;
    const QString path = folder_ == QStringLiteral("/") ? folder_ + name : folder_ + u'/' + name;
    struct stat st;
    // Not there any more (or no longer readable): nothing is known of it.
    facts_ = ::stat(QFile::encodeName(path).constData(), &st) == 0 ? factsOf(st) : Facts{};
  }
  return facts_;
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

std::optional<QList<DirEntry>> listFolder(const QString& hostFolder, FolderExtras* extras) {
  QString folder = hostFolder;
  while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
  if (isSystemFolder(folder)) return std::nullopt;
  if (const ListingGate& gate = listingGate(); gate && !gate(folder)) return std::nullopt;
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return std::nullopt;
  }

  if (extras) {
    struct stat self;
    if (::fstat(fd, &self) == 0) {
      extras->device = self.st_dev;
      extras->inode = self.st_ino;
    }
  }
  QList<DirEntry> out;
  while (struct dirent* de = ::readdir(dir)) {
    const char* raw = de->d_name;
    if (raw[0] == '.' && (raw[1] == 0 || (raw[1] == '.' && raw[2] == 0))) continue;
    const QString name = QFile::decodeName(raw);
    if (!showable(name)) {
      if (extras) extras->hostOnly.append(name);
      continue;
    }
    DirEntry e;
    e.name = name;
    e.folder_ = folder;
    e.extension = extensionOf(raw);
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
      e.examined_ = true;
      if (followed) {
        e.isDir = S_ISDIR(st.st_mode);
        e.isRegular = S_ISREG(st.st_mode);
        e.facts_ = factsOf(st);
      }
    }
    out.append(std::move(e));
  }
  ::closedir(dir);
  std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
    const int c = compareIgnoreCase(a.name, b.name);
    return c != 0 ? c < 0 : a.name < b.name;
  });
  // Names that differ only in case: one Windows path would stand for either,
  // so neither has a Windows form.
  qsizetype kept = 0;
  bool sameAsPrevious = false;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const bool sameAsNext = i + 1 < out.size() && (compareIgnoreCase(out[i].name, out[i + 1].name) == 0 ||
                                                   equalsIgnoreCase(out[i].name, out[i + 1].name));
    const bool twice = sameAsPrevious || sameAsNext;
    sameAsPrevious = sameAsNext;
    if (twice) {
      if (extras) extras->hostOnly.append(out[i].name);
      continue;
    }
    if (kept != i) out[kept] = std::move(out[i]);
    ++kept;
  }
  out.resize(kept);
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

QString withFinalBackslash(const QString& windowsFolder) {
  QString f = windowsFolder;
  while (f.endsWith(u'\\')) f.chop(1);
  return f + u'\\';
}

std::shared_ptr<const WalkFolder> Walker::load(const QString& windowsFolder, const QString& hostFolder) {
  const QString key = keep_ ? foldCase(windowsFolder) : QString();
  if (keep_) {
    const auto it = kept_.constFind(key);
    if (it != kept_.cend()) return *it;
  }
  std::shared_ptr<WalkFolder> f;
  FolderExtras extras;
  if (auto entries = listFolder(hostFolder, &extras)) {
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
  struct stat st;
  if (isSystemFolder(hostFolder)) return;
  if (::stat(QFile::encodeName(hostFolder).constData(), &st) == 0 ? !S_ISDIR(st.st_mode) : errno != EACCES) return;
  for (const QString& u : unlisted_)
    if (equalsIgnoreCase(u, windowsFolder)) return;
  unlisted_.append(windowsFolder);
}

std::shared_ptr<const WalkFolder> Walker::folder(const QString& windowsFolder) {
  const QString w = withFinalBackslash(windowsFolder);
  if (keep_) {
    const auto it = kept_.constFind(foldCase(w));
    if (it != kept_.cend()) {
      if (!*it) {
        if (const auto host = DriveMap::instance().toHost(w)) noteUnlisted(w, *host);
      }
      return *it;
    }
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
      if (const auto host = DriveMap::instance().toHost(w)) noteUnlisted(w, *host);
      return true;
    }
  }
  const auto host = DriveMap::instance().toHost(w);
  if (!host) return true;
  return walk(w, *host, subfolders, visit);
}

bool Walker::walk(const QString& windowsFolder, const QString& hostFolder, bool subfolders, const Visit& visit) {
  struct Pending {
    QString windowsPath, hostPath;
  };
  QList<Pending> stack{{withFinalBackslash(windowsFolder), hostFolder}};
  QSet<QPair<quint64, quint64>> entered;
  struct stat rootStat;
  if (::stat(QFile::encodeName(hostFolder).constData(), &rootStat) == 0)
    entered.insert({quint64(rootStat.st_dev), quint64(rootStat.st_ino)});
  while (!stack.isEmpty()) {
    const Pending next = stack.takeLast();
    const auto folder = load(next.windowsPath, next.hostPath);
    if (!folder) {
      // Listed as null earlier by this walker: record it for this walk too.
      if (keep_) noteUnlisted(next.windowsPath, next.hostPath);
      continue;
    }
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
      stack.append({folder->windowsPath + (*it)->name + u'\\', folder->hostPathOf(**it)});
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
  bool stopped = false;

  static QString child(const QString& folder, const QString& name) {
    return folder == QStringLiteral("/") ? folder + name : folder + u'/' + name;
  }

  // A name without a Windows form in a folder: a wanted file, or a folder to enter.
  void hostOnly(const QString& hostFolder, const QString& name) {
    if (stopped) return;
    const QString host = child(hostFolder, name);
    struct stat st;
    if (::stat(QFile::encodeName(host).constData(), &st) != 0) return;
    if (S_ISREG(st.st_mode)) {
      if (wanted(name)) files.append({host, QString()});
    } else if (S_ISDIR(st.st_mode)) {
      enter(host, QString());
    }
  }

  // Every folder below and including `host`, each once.
  void enter(const QString& host, const QString& windows) {
    QList<QPair<QString, QString>> stack{{host, windows}};
    while (!stack.isEmpty() && !stopped) {
      if (step && !step()) {
        stopped = true;
        return;
      }
      const auto [h, w] = stack.takeLast();
      FolderExtras extras;
      const auto entries = listFolder(h, &extras);
      if (!entries) {
        struct stat st;
        if (!isSystemFolder(h) && ::lstat(QFile::encodeName(h).constData(), &st) == 0 &&
            ::stat(QFile::encodeName(h).constData(), &st) == 0) {
          if (entered.contains({quint64(st.st_dev), quint64(st.st_ino)})) continue;
          entered.insert({quint64(st.st_dev), quint64(st.st_ino)});
          unlisted.append(w.isEmpty() ? h : w);
        }
        continue;
      }
      if (entered.contains({extras.device, extras.inode})) continue;
      entered.insert({extras.device, extras.inode});
      for (const DirEntry& e : *entries) {
        const QString eh = child(h, e.name);
        const QString ew = w.isEmpty() ? QString() : w + e.name;
        if (e.isRegular) {
          if (wanted(e.name)) files.append({eh, ew});
        } else if (e.isDir) {
          stack.append({eh, ew.isEmpty() ? ew : ew + u'\\'});
        }
      }
      for (const QString& name : extras.hostOnly) hostOnly(h, name);
    }
  }
};

}  // namespace

bool filesBeyondWalk(const WalkFolder& folder, const std::function<bool(QStringView name)>& wanted,
                     FolderIds& entered, QList<HostFile>& files, QStringList& unlisted,
                     const std::function<bool()>& step) {
  BeyondWalk b{wanted, entered, files, unlisted, step};
  for (const DirEntry& e : folder.entries)
    if (e.isDir && e.isLink && !b.stopped) b.enter(folder.hostPathOf(e), folder.windowsPathOf(e) + u'\\');
  for (const QString& name : folder.extras.hostOnly) b.hostOnly(folder.hostPath, name);
  return !b.stopped;
}

}  // namespace bw::platform

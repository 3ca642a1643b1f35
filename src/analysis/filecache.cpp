#include "filecache.h"

#include "platform/codepage.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"

#include <QCryptographicHash>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bw::analysis {

FileCache::Opener& FileCache::opener() {
  static Opener o;
  return o;
}

namespace {

// What the matching compares of a file. A tiny file is its own digest (its
// bytes, compared whole); a larger one is a 256-bit hash of its bytes. Which of the two depends only on the length, so files
// of one length always compare like with like.
class Digester {
 public:
  static constexpr qsizetype kBlock = 1 << 16;
  // Files up to this size are their own digest: no longer than a hash, so a
  // digest never keeps more than a hash's bytes.
  static constexpr qsizetype kWhole = 32;
  // The block is kept between files: thousands of small files are read.
  explicit Digester(QByteArray& block) : block_(block) {
    if (block_.size() != kBlock) block_ = QByteArray(kBlock, Qt::Uninitialized);
  }
  char* space() { return block_.data() + filled_; }
  qint64 room() const { return kBlock - filled_; }
  qint64 total() const { return total_; }
  void add(qint64 n) {
    filled_ += n;
    total_ += n;
    if (filled_ == kBlock) flush();
  }
  QByteArray result() {
    if (!hashing_ && total_ <= kWhole) return 'R' + block_.left(total_);
    flush();
    return 'H' + hash_.result();
  }

 private:
  void flush() {
    hash_.addData(QByteArrayView(block_.constData(), filled_));
    filled_ = 0;
    hashing_ = true;
  }
  QCryptographicHash hash_{QCryptographicHash::Blake2b_256};
  QByteArray& block_;
  qint64 filled_ = 0, total_ = 0;
  bool hashing_ = false;
};

// The digest of a whole file read through `read` (bytes read, 0 at the end,
// -1 on an error). A read that fails, or ends short of or past the size the
// walk saw, gives none.
template <typename Read>
std::optional<QByteArray> digestOf(const Read& read, qint64 expectedSize, QByteArray& block) {
  Digester d(block);
  for (;;) {
    const qint64 n = read(d.space(), d.room());
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    d.add(n);
    if (expectedSize >= 0 && d.total() > expectedSize) return std::nullopt;  // grown: not the file the walk saw
  }
  if (expectedSize >= 0 && d.total() != expectedSize) return std::nullopt;
  return d.result();
}

}  // namespace

bool operator==(const FileCache::Key& a, const FileCache::Key& b) {
  return platform::equalsIgnoreCase(a.path, b.path);
}

size_t qHash(const FileCache::Key& k, size_t seed) { return platform::hashIgnoreCase(k.path, seed); }

void FileCache::clear() {
  entries_.clear();
  folders_.clear();
  lastFolder_ = nullptr;
  lastFolderPath_.clear();
  lastIndex_ = -2;
}

const platform::WalkFolder* FileCache::listedFolder(QStringView folder) {
  if (folders_.isEmpty()) return nullptr;
  if (lastFolder_ && platform::equalsIgnoreCase(folder, lastFolderPath_)) return lastFolder_;
  const auto it = folders_.constFind(Key{folder.toString()});
  if (it == folders_.cend()) return nullptr;
  lastFolder_ = it->get();
  lastFolderPath_ = lastFolder_->windowsPath;
  lastIndex_ = -2;
  return lastFolder_;
}

FileCache::Entry& FileCache::entry(const QString& windowsPath) {
  const Key key{windowsPath};
  if (const auto it = entries_.find(key); it != entries_.end()) return *it;
  Entry& e = entries_[key];
  const qsizetype slash = windowsPath.lastIndexOf(u'\\') + 1;
  if (const platform::WalkFolder* folder = listedFolder(QStringView(windowsPath).left(slash))) {
    // A listed folder answers for its files: a name it lacks does not exist,
    // unless the folder holds names the listing leaves out (no Windows form).
    if (const platform::DirEntry* d = findInLastFolder(QStringView(windowsPath).mid(slash))) {
      e.exists = d->isRegular && !d->isHidden();
      e.size = e.exists ? d->size() : -1;
      e.hostFolder = folder->hostPath;
      e.name = d->name;
      return e;
    }
    if (folder->extras.hostOnly.isEmpty()) return e;
  }
  const auto host = platform::DriveMap::instance().toHost(windowsPath);
  if (host && platform::normalFileExistsHost(*host)) {
    struct stat st;
    const QByteArray native = QFile::encodeName(*host);
    e.exists = true;
    e.size = ::stat(native.constData(), &st) == 0 ? qint64(st.st_size) : -1;
    e.hostFolder = *host;
  }
  return e;
}

std::optional<platform::FileIdentity> FileCache::identity(const QString& windowsPath) {
  const qsizetype slash = windowsPath.lastIndexOf(u'\\') + 1;
  if (const platform::WalkFolder* folder = listedFolder(QStringView(windowsPath).left(slash))) {
    // Names equal but for case lie side by side in the listing, from the
    // first one found on.
    const QStringView name = QStringView(windowsPath).mid(slash);
    const platform::DirEntry* d = findInLastFolder(name);
    const platform::DirEntry* end = folder->entries.constData() + folder->entries.size();
    for (; d && d != end && platform::compareIgnoreCase(d->name, name) == 0; ++d) {
      if (d->name != name) continue;
      if (!d->isRegular || !d->followed()) return std::nullopt;
      return platform::FileIdentity{d->device(), d->inode(), d->size(), d->modifiedNs()};
    }
    return std::nullopt;
  }
  return platform::fileIdentity(windowsPath);
}

std::optional<FileCache::HostFile> FileCache::fileReached(const QString& windowsPath) {
  const qsizetype slash = windowsPath.lastIndexOf(u'\\') + 1;
  if (const platform::WalkFolder* folder = listedFolder(QStringView(windowsPath).left(slash))) {
    if (const platform::DirEntry* d = findInLastFolder(QStringView(windowsPath).mid(slash))) {
      if (!d->isRegular || !d->followed()) return std::nullopt;
      return HostFile{d->device(), d->inode()};
    }
    if (folder->extras.hostOnly.isEmpty()) return std::nullopt;
  }
  const auto host = platform::DriveMap::instance().toHost(windowsPath);
  struct stat st;
  if (!host || ::stat(QFile::encodeName(*host).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return HostFile{quint64(st.st_dev), quint64(st.st_ino)};
}

std::optional<FileCache::Place> FileCache::placeOf(const QString& windowsPath) {
  const qsizetype slash = windowsPath.lastIndexOf(u'\\') + 1;
  const platform::WalkFolder* folder = listedFolder(QStringView(windowsPath).left(slash));
  if (!folder) return std::nullopt;
  const platform::DirEntry* d = findInLastFolder(QStringView(windowsPath).mid(slash));
  if (!d && !folder->extras.hostOnly.isEmpty()) return std::nullopt;
  return Place{folder, d};
}

namespace {

// A mount point as /proc/self/mountinfo writes it: blanks, tabs, new lines
// and backslashes as three octal digits after a backslash.
QByteArray unescapeMount(const QByteArray& field) {
  QByteArray out;
  out.reserve(field.size());
  for (qsizetype i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const QByteArray digits = field.mid(i + 1, 3);
      bool ok = false;
      const int c = digits.toInt(&ok, 8);
      if (ok && digits.size() == 3) {
        out.append(char(c));
        i += 3;
        continue;
      }
    }
    out.append(field[i]);
  }
  return out;
}

}  // namespace

bool FileCache::mountsInsideListings() {
  if (folders_.isEmpty()) return false;
  QFile info(QStringLiteral("/proc/self/mountinfo"));
  if (!info.open(QIODevice::ReadOnly)) return true;
  const QByteArray all = info.readAll();
  if (all.isEmpty()) return true;
  QSet<QString> listed;
  listed.reserve(folders_.size());
  for (const auto& f : std::as_const(folders_)) {
    QString h = f->hostPath;
    while (h.size() > 1 && h.endsWith(u'/')) h.chop(1);
    listed.insert(h);
  }
  for (const QByteArray& line : all.split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() < 5) continue;
    const QString point = QFile::decodeName(unescapeMount(fields[4]));
    const qsizetype slash = point.lastIndexOf(u'/');
    if (slash < 0 || point == QStringLiteral("/")) continue;
    if (listed.contains(slash == 0 ? QStringLiteral("/") : point.left(slash))) return true;
  }
  return false;
}

std::optional<FileCache::HostFile> FileCache::fileItself(const QString& windowsPath) {
  const qsizetype slash = windowsPath.lastIndexOf(u'\\') + 1;
  if (listedFolder(QStringView(windowsPath).left(slash))) {
    const platform::DirEntry* d = findInLastFolder(QStringView(windowsPath).mid(slash));
    if (!d || d->isLink || !d->isRegular || !d->followed()) return std::nullopt;
    return HostFile{d->device(), d->inode()};
  }
  const auto host = platform::DriveMap::instance().toHost(windowsPath);
  struct stat st;
  if (!host || ::lstat(QFile::encodeName(*host).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return HostFile{quint64(st.st_dev), quint64(st.st_ino)};
}

void FileCache::seed(const QString& windowsPath, bool exists, qint64 size) {
  const Key key{windowsPath};
  if (entries_.contains(key)) return;
  Entry& e = entries_[key];
  e.exists = exists;
  e.size = exists ? size : -1;
}

void FileCache::seedFolder(std::shared_ptr<const platform::WalkFolder> folder) {
  if (!folder) return;
  Key key{folder->windowsPath};
  if (!folders_.contains(key)) folders_.insert(std::move(key), std::move(folder));
}

bool FileCache::exists(const QString& windowsPath) {
  // A listed folder answers without keeping an entry: most paths are asked
  // this once. (An entry of a listed folder's file is taken from the same
  // listing, so it could not answer otherwise.)
  const qsizetype slash = windowsPath.lastIndexOf(u'\\') + 1;
  if (const platform::WalkFolder* folder = listedFolder(QStringView(windowsPath).left(slash))) {
    const platform::DirEntry* d = findInLastFolder(QStringView(windowsPath).mid(slash));
    if (d || folder->extras.hostOnly.isEmpty()) return d && d->isRegular && !d->isHidden();
  }
  return entry(windowsPath).exists;
}

const platform::DirEntry* FileCache::findInLastFolder(QStringView name) {
  // Paths are often asked in the order of the listing (a project names its
  // files in order): the entry after the last one found is tried first.
  const QList<platform::DirEntry>& entries = lastFolder_->entries;
  const qsizetype next = lastIndex_ + 1;
  if (next > 0 && next < entries.size() && platform::compareIgnoreCase(entries[next].name, name) == 0 &&
      platform::compareIgnoreCase(entries[next - 1].name, name) != 0)
    return &entries[lastIndex_ = next];
  const platform::DirEntry* d = lastFolder_->find(name);
  lastIndex_ = d ? d - entries.constData() : -2;
  return d;
}

qint64 FileCache::size(const QString& windowsPath) { return entry(windowsPath).size; }

std::optional<QByteArray> FileCache::digest(const QString& windowsPath) {
  Entry& e = entry(windowsPath);
  if (e.digestTried) return e.digest;
  e.digestTried = true;
  if (!e.exists) return std::nullopt;
  if (opener() || e.hostFolder.isEmpty()) {
    std::unique_ptr<QIODevice> file = opener() ? opener()(windowsPath) : platform::openForRead(windowsPath);
    if (!file) return std::nullopt;
    ++filesRead_;
    return e.digest = digestOf([&](char* to, qint64 n) { return file->read(to, n); }, e.size, block_);
  }
  const QString host = e.name.isEmpty() ? e.hostFolder
                       : e.hostFolder == QStringLiteral("/") ? e.hostFolder + e.name
                                                            : e.hostFolder + u'/' + e.name;
  // A plain descriptor: the matching reads thousands of small files, and a
  // QFile costs more to open than they take to read. Not blocking, so a
  // FIFO put in the file's place is never waited on. The listing said it is
  // a regular file; whatever took its place since gives no digest or one of
  // its own (a folder fails to read, a FIFO or a device gives other bytes
  // than the size the walk saw), so at worst a file is kept.
  const int fd = ::open(QFile::encodeName(host).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  ++filesRead_;
  e.digest = digestOf(
      [fd](char* to, qint64 n) -> qint64 {
        for (;;) {
          const ssize_t r = ::read(fd, to, size_t(n));
          if (r >= 0 || errno != EINTR) return r;
        }
      },
      e.size, block_);
  ::close(fd);
  return e.digest;
}

}  // namespace bw::analysis

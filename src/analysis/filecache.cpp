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
inline char16_t folded(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x80 ? (u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u) : c.toLower().unicode();
}
bool equalFolded(QStringView a, QStringView b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (folded(a[i]) != folded(b[i])) return false;
  return true;
}

// The digest of a whole file, read in blocks. Reads that fail or end short of
// the size the walk saw give no digest.
class Hasher {
 public:
  static constexpr qsizetype kBlock = 1 << 16;
  char* block() { return block_.data(); }
  void add(qint64 n) { hash_.addData(QByteArrayView(block_.constData(), n)); }
  QByteArray result() const { return hash_.result(); }

 private:
  QCryptographicHash hash_{QCryptographicHash::Blake2b_256};
  QByteArray block_{kBlock, Qt::Uninitialized};
};

std::optional<QByteArray> digestOf(QIODevice& file, qint64 expectedSize) {
  Hasher hash;
  qint64 total = 0;
  for (;;) {
    const qint64 n = file.read(hash.block(), Hasher::kBlock);
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    hash.add(n);
    total += n;
  }
  if (expectedSize >= 0 && total != expectedSize) return std::nullopt;
  return hash.result();
}

}  // namespace

bool operator==(const FileCache::Key& a, const FileCache::Key& b) { return equalFolded(a.path, b.path); }

size_t qHash(const FileCache::Key& k, size_t seed) {
  size_t h = seed ^ size_t(k.path.size());
  for (QChar c : k.path) h = h * 1000003u ^ folded(c);
  return h;
}

void FileCache::clear() {
  entries_.clear();
  folders_.clear();
  lastFolder_ = nullptr;
  lastFolderPath_.clear();
}

const platform::WalkFolder* FileCache::listedFolder(QStringView folder) {
  if (folders_.isEmpty()) return nullptr;
  if (lastFolder_ && equalFolded(folder, lastFolderPath_)) return lastFolder_;
  const auto it = folders_.constFind(Key{folder.toString()});
  if (it == folders_.cend()) return nullptr;
  lastFolder_ = it->get();
  lastFolderPath_ = lastFolder_->windowsPath;
  return lastFolder_;
}

FileCache::Entry& FileCache::entry(const QString& windowsPath) {
  const Key key{windowsPath};
  if (const auto it = entries_.find(key); it != entries_.end()) return *it;
  Entry& e = entries_[key];
  const qsizetype slash = windowsPath.lastIndexOf(u'\\') + 1;
  if (const platform::WalkFolder* folder = listedFolder(QStringView(windowsPath).left(slash))) {
    // A listed folder answers for its files: a name it lacks does not exist.
    if (const platform::DirEntry* d = folder->find(QStringView(windowsPath).mid(slash))) {
      e.exists = d->isRegular && !d->isHidden();
      e.size = e.exists ? d->size : -1;
      e.hostFolder = folder->hostPath;
      e.name = d->name;
    }
    return e;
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
  // Answered from a listed folder without keeping an entry: most paths are
  // asked this once.
  if (const auto it = entries_.constFind(Key{windowsPath}); it != entries_.cend()) return it->exists;
  const qsizetype slash = windowsPath.lastIndexOf(u'\\') + 1;
  if (const platform::WalkFolder* folder = listedFolder(QStringView(windowsPath).left(slash))) {
    const platform::DirEntry* d = folder->find(QStringView(windowsPath).mid(slash));
    return d && d->isRegular && !d->isHidden();
  }
  return entry(windowsPath).exists;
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
    return e.digest = digestOf(*file, e.size);
  }
  const QString host = e.name.isEmpty() ? e.hostFolder
                       : e.hostFolder == QStringLiteral("/") ? e.hostFolder + e.name
                                                            : e.hostFolder + u'/' + e.name;
  // A plain descriptor: the matching reads thousands of small files, and a
  // QFile costs more to open than they take to read. Not blocking, so a
  // FIFO put in the file's place is refused instead of waited on.
  const int fd = ::open(QFile::encodeName(host).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  ++filesRead_;
  Hasher hash;
  qint64 total = 0;
  bool readOk = true;
  for (;;) {
    const ssize_t n = ::read(fd, hash.block(), Hasher::kBlock);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      readOk = false;
      break;
    }
    if (n == 0) break;
    hash.add(n);
    total += n;
    if (e.size >= 0 && total > e.size) {  // grown since the walk: not the file it saw
      readOk = false;
      break;
    }
  }
  ::close(fd);
  if (!readOk || (e.size >= 0 && total != e.size)) return std::nullopt;
  e.digest = hash.result();
  return e.digest;
}

}  // namespace bw::analysis

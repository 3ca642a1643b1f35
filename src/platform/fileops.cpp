/*
 * Answers questions about host files reached by Windows paths and gives plain read and write
 * helpers. Each Windows-path function converts through DriveMap::instance().toHost, then checks
 * the result with stat or calls its host-path counterpart; a path that does not map gives false,
 * nullopt or nullptr. Names beginning with "." count as hidden and fail the normal-file checks,
 * the size and the reads, but not stamps and identities.
 */
#include "fileops.h"

#include "drivemap.h"
#include "hosttime.h"

#include <QFileInfo>
#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bw::platform {
namespace {

// stat follows links, so type, size and times are those of the file a link leads to.
bool statHost(const QString& hostPath, struct stat& st) {
  return ::stat(QFile::encodeName(hostPath).constData(), &st) == 0;
}

// Only the path's own last component is examined, so a visible link to a dot-named file counts as
// visible.
QString baseName(const QString& hostPath) {
  const qsizetype slash = hostPath.lastIndexOf(u'/');
  return slash < 0 ? hostPath : hostPath.mid(slash + 1);
}

}  // namespace

bool normalFileExistsHost(const QString& hostPath) {
  struct stat st;
  if (!statHost(hostPath, st) || !S_ISREG(st.st_mode)) return false;
  return !baseName(hostPath).startsWith(u'.');
}

bool normalFileExists(const QString& windowsPath) {
  const auto host = DriveMap::instance().toHost(windowsPath);
  return host && normalFileExistsHost(*host);
}

bool isExistingDirectoryHost(const QString& hostPath) {
  struct stat st;
  return statHost(hostPath, st) && S_ISDIR(st.st_mode);
}

bool isDirectory(const QString& windowsPath) {
  const auto host = DriveMap::instance().toHost(windowsPath);
  return host && isExistingDirectoryHost(*host);
}

std::optional<qint64> fileSize(const QString& windowsPath) {
  const auto host = DriveMap::instance().toHost(windowsPath);
  struct stat st;
  if (!host || !statHost(*host, st) || !S_ISREG(st.st_mode) || baseName(*host).startsWith(u'.'))
    return std::nullopt;
  return static_cast<qint64>(st.st_size);
}

std::optional<FileStamp> fileStampHost(const QString& hostPath) {
  struct stat st;
  if (!statHost(hostPath, st) || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileStamp{qint64(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim), quint64(st.st_dev),
                   quint64(st.st_ino)};
}

std::optional<FileIdentity> fileIdentityHost(const QString& hostPath) {
  struct stat st;
  if (!statHost(hostPath, st) || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileIdentity{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), nanoseconds(st.st_mtim)};
}

std::optional<FileIdentity> fileIdentity(const QString& windowsPath) {
  const auto host = DriveMap::instance().toHost(windowsPath);
  if (!host) return std::nullopt;
  return fileIdentityHost(*host);
}

std::unique_ptr<QFile> openForRead(const QString& windowsPath) {
  const auto host = DriveMap::instance().toHost(windowsPath);
  if (!host || !normalFileExistsHost(*host)) return nullptr;
  auto f = std::make_unique<QFile>(*host);
  if (!f->open(QIODevice::ReadOnly)) return nullptr;
  return f;
}

std::optional<QByteArray> readWholeFile(const QString& windowsPath, qint64 maxBytes) {
  const auto host = DriveMap::instance().toHost(windowsPath);
  if (!host || baseName(*host).startsWith(u'.')) return std::nullopt;
  // Opened without waiting (a FIFO or a device is never read), then asked
  // what it is.
  const int fd = ::open(QFile::encodeName(*host).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st;
  std::optional<QByteArray> out;
  // fstat on the open descriptor examines the very object that will be read, and a file already
  // over maxBytes is rejected before reading.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maxBytes) {
    // Starts at the reported size; a file that reports 0 bytes is still read in full as the loop
    // grows the buffer.
    QByteArray data(qsizetype(st.st_size), Qt::Uninitialized);
    qint64 got = 0;
    bool ok = true;
    for (;;) {
      // Room for a file that grew meanwhile, up to maxBytes.
      if (got == data.size()) {
        // At maxBytes a one-byte probe tells the rest: end of file keeps the data, while more data
        // or an error fails the whole read instead of returning a truncated file.
        if (got >= maxBytes) {
          char extra;
          const ssize_t n = ::read(fd, &extra, 1);
          ok = n == 0;
          break;
        }
        // Example: from a reported size of 0 with the default limit, the buffer goes 4096, 8192,
        // 16384 and so on, capped at maxBytes.
        data.resize(qsizetype(std::min<qint64>(maxBytes, std::max<qint64>(got * 2, 4096))));
      }
      const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false;
      // 0 is end of file; a file that shrank meanwhile just ends early and is cut to what was
      // read.
      if (n <= 0) break;
      got += n;
    }
    if (ok) {
      data.resize(qsizetype(got));
      out = std::move(data);
    }
  }
  ::close(fd);
  return out;
}

std::optional<QString> realHostPath(const QString& hostPath) {
  // The open path's name as the kernel keeps it: one open and one read of a
  // link, where resolving component by component reads each one.
  const int fd = ::open(QFile::encodeName(hostPath).constData(), O_PATH | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char buffer[PATH_MAX + 1];
  const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
  // Reads at most PATH_MAX bytes, so a result of exactly that length may be cut and is not used;
  // text not starting with "/" is not a path and falls back too.
  const ssize_t n = ::readlink(link.constData(), buffer, PATH_MAX);
  ::close(fd);
  if (n > 0 && n < PATH_MAX && buffer[0] == '/') return QFile::decodeName(QByteArray(buffer, n));
  // No /proc: component by component.
  char* real = ::realpath(QFile::encodeName(hostPath).constData(), nullptr);
  if (!real) return std::nullopt;
  const QString out = QFile::decodeName(real);
  ::free(real);
  return out;
}

bool writeAll(int fd, const char* data, qint64 size) {
  while (size > 0) {
    // Each write is at most 1 MiB; a partial write advances the pointer and the rest is written
    // next.
    const ssize_t n = ::write(fd, data, size_t(std::min<qint64>(size, 1 << 20)));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      // A write of nothing would loop forever; EIO gives the caller an errno to report.
      errno = EIO;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

bool syncFolder(const QString& hostFolder) {
  const int fd = ::open(QFile::encodeName(hostFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // errno is only read when fsync failed, since the || stops at success.
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  ::close(fd);
  return ok;
}

}  // namespace bw::platform

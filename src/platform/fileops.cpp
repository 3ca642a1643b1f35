#include "fileops.h"

#include "drivemap.h"
#include "hosttime.h"

#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bw::platform {
namespace {

bool statHost(const QString& hostPath, struct stat& st) {
  return ::stat(QFile::encodeName(hostPath).constData(), &st) == 0;
}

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
  auto f = openForRead(windowsPath);
  if (!f || f->size() > maxBytes) return std::nullopt;
  QByteArray data = f->readAll();
  if (f->error() != QFileDevice::NoError) return std::nullopt;
  return data;
}

bool syncFolder(const QString& hostFolder) {
  const int fd = ::open(QFile::encodeName(hostFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  ::close(fd);
  return ok;
}

}  // namespace bw::platform

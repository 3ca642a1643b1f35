#include "filecache.h"

#include "platform/codepage.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"

#include <QCryptographicHash>
#include <sys/stat.h>

namespace bw::analysis {

FileCache::Entry& FileCache::entry(const QString& windowsPath) {
  Entry& e = entries_[platform::foldCase(windowsPath)];
  if (!e.known) {
    e.known = true;
    const auto host = platform::DriveMap::instance().toHost(windowsPath);
    if (host && platform::normalFileExistsHost(*host)) {
      struct stat st;
      const QByteArray native = QFile::encodeName(*host);
      e.exists = true;
      e.size = ::stat(native.constData(), &st) == 0 ? qint64(st.st_size) : -1;
    }
  }
  return e;
}

FileCache::Opener& FileCache::opener() {
  static Opener o;
  return o;
}

void FileCache::seed(const QString& windowsPath, bool exists, qint64 size) {
  Entry& e = entries_[platform::foldCase(windowsPath)];
  if (e.known) return;
  e.known = true;
  e.exists = exists;
  e.size = exists ? size : -1;
}

bool FileCache::exists(const QString& windowsPath) { return entry(windowsPath).exists; }

qint64 FileCache::size(const QString& windowsPath) { return entry(windowsPath).size; }

std::optional<QByteArray> FileCache::digest(const QString& windowsPath) {
  Entry& e = entry(windowsPath);
  if (e.digestTried) return e.digest;
  e.digestTried = true;
  if (!e.exists) return std::nullopt;
  std::unique_ptr<QIODevice> file;
  if (opener()) file = opener()(windowsPath);
  else file = platform::openForRead(windowsPath);
  if (!file) return std::nullopt;
  ++filesRead_;
  QCryptographicHash hash(QCryptographicHash::Blake2b_256);
  // The whole file, or nothing: a read that fails or ends short of the size
  // the walk saw gives no digest.
  qint64 total = 0;
  QByteArray block(1 << 16, Qt::Uninitialized);
  for (;;) {
    const qint64 n = file->read(block.data(), block.size());
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    hash.addData(QByteArrayView(block.constData(), n));
    total += n;
  }
  if (e.size >= 0 && total != e.size) return std::nullopt;
  e.digest = hash.result();
  return e.digest;
}

}  // namespace bw::analysis

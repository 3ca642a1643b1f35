/*
 * Builds the deletion log's header and dash lines, writes its lines through a raw file descriptor,
 * and reads a log back for the restore. `LogWriter` must be created before any line is written.
 * Each line is turned into code-page bytes, written, and synced to disk. `size_` counts only the
 * bytes of whole synced lines, so a failed write can truncate the file back to its last complete
 * line. `readLogLines` sorts the lines into header, paths, rejected lines and a cut last line, and
 * `isRestorablePath` decides which paths count.
 */
#include "deletionlog.h"

#include "platform/codepage.h"
#include "platform/drivemap.h"
#include "platform/winpath.h"

#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace bw::cleanup {

QString logHeaderLine(const QDateTime& now) {
  return QStringLiteral("Archivos borrados  ") + now.toString(QStringLiteral("dd/MM/yyyy")) +
         QStringLiteral(" a las ") + now.toString(QStringLiteral("HH:mm:ss"));
}

QString logDashLine() { return QString(61, u'-'); }

LogWriter::~LogWriter() { close(); }

bool LogWriter::create(const QString& hostPath) {
  close();
  error_.clear();
  const QByteArray name = QFile::encodeName(hostPath);
  // Mode 0644 applies only because O_CREAT makes a new file, and O_CLOEXEC keeps the descriptor
  // out of child processes.
  fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  // A new file is empty, so a cut before the first whole line truncates it back to zero bytes.
  size_ = 0;
  cut_ = false;
  return true;
}

bool LogWriter::writeLine(const QString& text) {
  if (fd_ < 0) {
    error_ = QStringLiteral("closed");
    return false;
  }
  // A text the code page cannot hold fails here, before any byte reaches the file.
  auto bytes = platform::toAnsi(text);
  if (!bytes) {
    error_ = QStringLiteral("code page");
    return false;
  }
  bytes->append("\r\n", 2);
  // A write cut short (a full disk) must not leave part of a line: the log
  // goes back to its last whole line, so that it never names a file by half
  // of its path.
  const auto cutBack = [&](int err) {
    error_ = QString::fromLocal8Bit(std::strerror(err));
    // For example, with 110 whole bytes, a 60-byte line that fails after 40 bytes is truncated
    // back to 110. If truncating or syncing fails, `cut_` records that the partial line stayed.
    if (::ftruncate(fd_, size_) != 0 || ::fsync(fd_) != 0) cut_ = true;
    return false;
  };
  const char* p = bytes->constData();
  qsizetype left = bytes->size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, size_t(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return cutBack(errno);
    }
    // A write that moves no bytes is treated as a full disk, so the loop cannot spin forever.
    if (n == 0) return cutBack(ENOSPC);
    p += n;
    left -= n;
  }
  if (::fsync(fd_) != 0) return cutBack(errno);
  size_ += bytes->size();
  return true;
}

bool LogWriter::close() {
  if (fd_ < 0) return true;
  // `fd_` is reset even when close fails, so a later call from the destructor returns true without
  // closing again.
  const bool ok = ::close(fd_) == 0;
  fd_ = -1;
  return ok;
}

LogContents readLogLines(const QStringList& lines, bool lastLineWhole) {
  LogContents out;
  bool afterHeader = false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& s = lines[i];
    if (s.startsWith(QStringLiteral("Archivos borrados"))) {
      out.header = s;
      afterHeader = true;
      continue;
    }
    if (afterHeader && s.startsWith(QStringLiteral("------"))) {
      afterHeader = false;
      continue;
    }
    afterHeader = false;
    // An empty line is skipped before the `cortada` test, so an empty last line never becomes
    // `cortada`.
    if (s.isEmpty()) continue;
    if (!lastLineWhole && i == lines.size() - 1) out.cortada = s;
    else if (isRestorablePath(s)) out.paths.append(s);
    else out.rejected.append(s);
  }
  return out;
}

bool isRestorablePath(const QString& raw) {
  if (raw.size() < 4 || raw[1] != u':' || raw[2] != u'\\') return false;
  const QChar letter = raw[0].toUpper();
  if (letter < u'A' || letter > u'Z') return false;
  if (raw.endsWith(u'\\') || raw.endsWith(u'/')) return false;
  // Both separators are split on, so "C:\a/../b.mp3" is refused as well as "C:\a\..\b.mp3".
  const QStringList parts = raw.mid(3).split(QRegularExpression(QStringLiteral("[\\\\/]")));
  for (const QString& part : parts)
    if (part == QStringLiteral(".") || part == QStringLiteral("..")) return false;
  if (!platform::toAnsi(raw)) return false;
  if (!platform::parseWindowsPath(raw)) return false;
  return platform::DriveMap::instance().drive(letter).has_value();
}

}  // namespace bw::cleanup

/*
 * Writes and reads the program's Windows-1252 text files with CR LF line ends. TextFileWriter
 * streams lines into a file opened by create() and keeps the last failure in error_.
 * writeTextLines and writeNumberLines build the whole content through an encode callback handed to
 * replaceWith. That function either creates a free name directly or writes a hidden temporary file
 * and renames it over the target. readTextLines decodes a whole file and splits it with
 * splitLines.
 */
#include "textfile.h"

#include "codepage.h"
#include "drivemap.h"
#include "fileops.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace bw::platform {

QString numberLine(qint64 n) { return QStringLiteral(" %1 ").arg(n); }

TextFileWriter::TextFileWriter() = default;
// Closing here reports nothing, so close() is the only way to learn whether the data reached the
// file.
TextFileWriter::~TextFileWriter() {
  if (file_) file_->close();
}

// The earlier file and error are dropped first, so a failed create leaves the writer closed with
// only the new error.
bool TextFileWriter::create(const QString& windowsPath) {
  file_.reset();
  error_.clear();
  const auto host = DriveMap::instance().toHost(windowsPath);
  if (!host) {
    error_ = QStringLiteral("Ruta no válida: %1").arg(windowsPath);
    return false;
  }
  if (isExistingDirectoryHost(*host)) {
    error_ = QStringLiteral("Ya existe una carpeta con ese nombre: %1").arg(windowsPath);
    return false;
  }
  auto f = std::make_unique<QFile>(*host);
  if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    error_ = QStringLiteral("No se puede crear el archivo %1: %2").arg(windowsPath, f->errorString());
    return false;
  }
  file_ = std::move(f);
  return true;
}

bool TextFileWriter::writeLine(QStringView text) {
  if (!file_) {
    error_ = QStringLiteral("El archivo no está abierto");
    return false;
  }
  auto bytes = toAnsi(text);
  if (!bytes) {
    error_ = QStringLiteral("El texto contiene caracteres que no se pueden guardar: %1").arg(text);
    return false;
  }
  bytes->append("\r\n", 2);
  if (file_->write(*bytes) != bytes->size()) {
    error_ = QStringLiteral("Error de escritura: %1").arg(file_->errorString());
    return false;
  }
  return true;
}

bool TextFileWriter::close() {
  // Without an open file, the result tells whether an earlier create or writeLine failed: true
  // only when no error was recorded.
  if (!file_) return error_.isEmpty();
  // A flush can succeed after an earlier write failed, so the device's error state is checked as
  // well.
  const bool ok = file_->flush() && file_->error() == QFileDevice::NoError;
  if (!ok) error_ = QStringLiteral("Error de escritura: %1").arg(file_->errorString());
  file_->close();
  file_.reset();
  return ok;
}

bool TextFileWriter::isOpen() const { return file_ != nullptr; }

namespace {

// Writes all of `bytes` to `fd`, flushes them to the disk when asked and
// closes it; the error, or 0.
int writeAndClose(int fd, const QByteArray& bytes, bool flush) {
  // The error of writeAll is read from errno. close is attempted even after a failure, and its own
  // error is kept only when nothing failed before it.
  int err = writeAll(fd, bytes.constData(), bytes.size()) ? 0 : errno;
  if (err == 0 && flush && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

QString writeError(const QString& windowsPath, int err) {
  return QStringLiteral("Error de escritura en %1: %2").arg(windowsPath, QString::fromLocal8Bit(::strerror(err)));
}

// The whole of a text file's bytes, written as writeTextLines describes. A
// file that is not flushed (scratch) whose name is free is made at its name
// at once, exclusively: there is nothing to keep, and a part of it that a
// power cut may leave is written anew before any use.
bool replaceWith(const QString& windowsPath, const std::function<bool(QByteArray&, QString&)>& encode,
                 bool flush, QString* error) {
  const auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  const auto host = DriveMap::instance().toHost(windowsPath);
  if (!host) return fail(QStringLiteral("Ruta no válida: %1").arg(windowsPath));
  QByteArray bytes;
  QString why;
  // Scratch content is encoded first and tried at the target name with O_EXCL. When open fails,
  // for instance because the name is taken, the code goes on to the temporary-file path below.
  if (!flush) {
    if (!encode(bytes, why)) return fail(why);
    const QByteArray path = QFile::encodeName(*host);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      const int err = writeAndClose(fd, bytes, false);
      if (err == 0) return true;
      ::unlink(path.constData());
      return fail(writeError(windowsPath, err));
    }
  }

  if (isExistingDirectoryHost(*host)) return fail(QStringLiteral("Ya existe una carpeta con ese nombre: %1").arg(windowsPath));
  const QFileInfo target(*host);
  const QString folder = target.absolutePath();
  if (!isExistingDirectoryHost(folder)) return fail(QStringLiteral("No existe la carpeta de %1").arg(windowsPath));
  // Flushed content is encoded only after the folder checks; scratch content was already encoded
  // above and is reused.
  if (flush && !encode(bytes, why)) return fail(why);

  // A new file made exclusively under a hidden name with the usual
  // permissions (the user's mask applies), written whole, flushed to the
  // disk when asked, renamed.
  const QString prefix = folder + QStringLiteral("/.") + target.fileName() + u'.';
  QByteArray temp;
  int fd = -1;
  // Up to 64 random base-36 suffixes are tried; only a name collision (EEXIST) leads to another
  // try, and any other error ends the loop.
  for (int attempt = 0; fd < 0 && attempt < 64; ++attempt) {
    temp = QFile::encodeName(prefix + QString::number(QRandomGenerator::global()->generate(), 36));
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0)
    return fail(QStringLiteral("No se puede crear el archivo %1: %2").arg(windowsPath, QString::fromLocal8Bit(::strerror(errno))));
  if (const int err = writeAndClose(fd, bytes, flush); err != 0) {
    ::unlink(temp.constData());
    return fail(writeError(windowsPath, err));
  }
  // rename replaces the target in one step, a symbolic link at that name included, so readers see
  // either the old file or the whole new one.
  if (::rename(temp.constData(), QFile::encodeName(*host).constData()) != 0) {
    const int err = errno;
    ::unlink(temp.constData());
    return fail(QStringLiteral("No se puede guardar el archivo %1: %2").arg(windowsPath, QString::fromLocal8Bit(::strerror(err))));
  }
  return true;
}

}  // namespace

bool writeTextLines(const QString& windowsPath, const QStringList& lines, QString* error) {
  return replaceWith(
      windowsPath,
      [&](QByteArray& bytes, QString& why) {
        for (const QString& line : lines) {
          const auto b = toAnsi(line);
          if (!b) {
            why = QStringLiteral("El texto contiene caracteres que no se pueden guardar: %1").arg(line);
            return false;
          }
          bytes += *b;
          bytes += "\r\n";
        }
        return true;
      },
      true, error);
}

bool writeNumberLines(const QString& windowsPath, const QList<qint32>& numbers, QString* error) {
  return replaceWith(
      windowsPath,
      [&](QByteArray& bytes, QString&) {
        // " -2147483648 \r\n" at most.
        bytes.resize(numbers.size() * 16);
        // Digits go through a raw pointer into the presized buffer, which is cut back at the end:
        // 97 uses 6 of its 16 bytes.
        char* out = bytes.data();
        for (const qint32 n : numbers) {
          *out++ = ' ';
          char digits[10];
          int k = 0;
          // The magnitude is taken in unsigned arithmetic, so -2147483648, which has no positive
          // qint32, still yields 2147483648.
          quint32 v = n < 0 ? 0u - quint32(n) : quint32(n);
          // Digits come out least significant first and are copied back in reverse; do-while gives
          // 0 its one digit.
          do {
            digits[k++] = char('0' + v % 10);
            v /= 10;
          } while (v);
          if (n < 0) *out++ = '-';
          while (k) *out++ = digits[--k];
          *out++ = ' ';
          *out++ = '\r';
          *out++ = '\n';
        }
        bytes.truncate(out - bytes.constData());
        return true;
      },
      false, error);
}

QStringList splitLines(QStringView text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines.append(text.mid(start, i - start).toString());
      // CR followed by LF counts as one line end, so "a\r\n\nb" gives "a", "", "b".
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  // Text after the last line end becomes the last line; a trailing line end adds nothing, and
  // empty text gives an empty list.
  if (start < text.size()) lines.append(text.mid(start).toString());
  return lines;
}

std::optional<QStringList> readTextLines(const QString& windowsPath) {
  const auto bytes = readWholeFile(windowsPath);
  if (!bytes) return std::nullopt;
  return splitLines(fromAnsi(*bytes));
}

}  // namespace bw::platform

#include "copyfile.h"

#include "drivemap.h"
#include "fileops.h"
#include "folderlisting.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bw::platform {
namespace {

QByteArray enc(const QString& hostPath) { return QFile::encodeName(hostPath); }

QString sysError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

bool statHost(const QString& hostPath, struct stat& st) { return ::stat(enc(hostPath).constData(), &st) == 0; }

QString hostFolderOf(const QString& hostPath) {
  const qsizetype slash = hostPath.lastIndexOf(u'/');
  return slash <= 0 ? QStringLiteral("/") : hostPath.left(slash);
}

QString hostNameOf(const QString& hostPath) { return hostPath.mid(hostPath.lastIndexOf(u'/') + 1); }

QString windowsNameOf(const QString& windowsPath) {
  const qsizetype cut = std::max(windowsPath.lastIndexOf(u'\\'), windowsPath.lastIndexOf(u'/'));
  return windowsPath.mid(cut + 1);
}

// The part of a temporary file's name that tells which target it is for:
// the target's own name, or for a very long name its start and a checksum of
// the whole. A file name holds at most 255 bytes: the start is cut at 80
// bytes of the encoded name, between whole characters.
QString temporaryStem(const QString& forName) {
  if (enc(forName).size() <= 200) return forName;
  quint32 h = 2166136261u;  // FNV-1a over the name's bytes: the same in every run
  for (const char c : forName.toUtf8()) h = (h ^ quint8(c)) * 16777619u;
  qsizetype cut = 0;
  int bytes = 0;
  while (cut < forName.size()) {
    const char16_t c = forName[cut].unicode();
    const bool pair = QChar::isHighSurrogate(c) && cut + 1 < forName.size() && forName[cut + 1].isLowSurrogate();
    const int width = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    if (bytes + width > 80) break;
    bytes += width;
    cut += pair ? 2 : 1;
  }
  if (cut > 0 && forName[cut - 1].isHighSurrogate()) --cut;  // half a character is no character
  return forName.left(cut) + QStringLiteral("~%1").arg(h, 8, 16, QLatin1Char('0'));
}

bool isLowerHex(QStringView s) {
  for (const QChar c : s)
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  return true;
}

// A temporary file's name, for any target: ".<stem>.<8 hex digits>.part".
bool isTemporaryName(const QString& name) {
  const qsizetype n = name.size();
  return n >= 16 && name.startsWith(u'.') && name.endsWith(QStringLiteral(".part")) && name[n - 14] == u'.' &&
         isLowerHex(QStringView(name).mid(n - 13, 8));
}

// Removes the temporary files an interrupted copy onto the same target left
// in the folder: regular files named exactly ".<stem>.<8 hex digits>.part".
// Nothing else is touched, other targets' temporary files included. The
// folder's hidden names come from the program's listing of it, which its own
// copies keep up to date: a flat backup folder of thousands of copies is not
// read whole once per copy.
void clearStaleTemporaries(const QString& hostFolder, const QString& stem) {
  const FolderNames* names = FolderListings::instance().namesIn(hostFolder);
  if (!names) return;
  const QString head = u'.' + stem + u'.';
  QStringList stale;
  for (const QString& name : names->hidden())
    if (name.size() == head.size() + 13 && name.startsWith(head) && isTemporaryName(name)) stale.append(name);
  for (const QString& name : stale) {
    const QString path = hostFolder + u'/' + name;
    struct stat st;
    if (::lstat(enc(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    OwnChange change(hostFolder);
    if (::unlink(enc(path).constData()) == 0) change.removed(name);
  }
}

// Removes a temporary file the program made.
void removeTemporary(const QString& tempPath) {
  OwnChange change(hostFolderOf(tempPath));
  if (::unlink(enc(tempPath).constData()) == 0) change.removed(hostNameOf(tempPath));
}

// A new, empty file with a hidden, unused name in the folder; -1 on failure.
// What an earlier, interrupted copy onto the same target left goes first.
int createTemporary(const QString& hostFolder, const QString& forName, QString* tempPath, int* err) {
  const QString stem = temporaryStem(forName);
  clearStaleTemporaries(hostFolder, stem);
  for (int attempt = 0; attempt < 64; ++attempt) {
    const QString name =
        QStringLiteral(".%1.%2.part").arg(stem).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QString candidate = hostFolder + u'/' + name;
    OwnChange change(hostFolder);
    const int fd = ::open(enc(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      change.added(name);
      *tempPath = candidate;
      return fd;
    }
    if (errno != EEXIST) {
      *err = errno;
      return -1;
    }
  }
  *err = EEXIST;
  return -1;
}

// Streams a host file's bytes to fn in blocks; false on a read error.
template <typename Fn>
bool readBlocks(int fd, Fn&& fn) {
  QByteArray buffer(1 << 20, Qt::Uninitialized);
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), size_t(buffer.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    if (!fn(buffer.constData(), qint64(n))) return true;
  }
}

// The file a copy reads.
struct Source {
  QString host;      // its host path
  QString name;      // its Windows name, which a copy into a folder keeps
  struct stat st{};  // what it is, its permissions and times
};

// Where a copy goes.
struct Resolved {
  QString host;     // host path of the target file
  QString windows;  // its Windows path
};

// Finds the source: a Windows path, or a bare name in the current folder. An
// error message when it is no regular file; empty otherwise.
QString findSource(const QString& source, Source& found) {
  const bool bare = !source.isEmpty() && !source.contains(u'\\') && !source.contains(u'/') && !source.contains(u':');
  const std::optional<QString> host =
      bare ? std::optional<QString>(QDir::current().absoluteFilePath(source)) : DriveMap::instance().toHost(source);
  found.name = windowsNameOf(source);
  if (!host || found.name.isEmpty()) return QStringLiteral("No se puede copiar %1: la ruta no es válida.").arg(source);
  found.host = *host;
  if (!statHost(found.host, found.st))
    return QStringLiteral("No se puede copiar %1: el archivo no existe.").arg(source);
  if (!S_ISREG(found.st.st_mode)) return QStringLiteral("No se puede copiar %1: no es un archivo.").arg(source);
  return {};
}

// Finds the target: the source's name in a folder (a destination that ends
// with "\" or is an existing folder), else the destination itself. An error
// message when its path is not valid; empty otherwise.
QString findTarget(const QString& source, const QString& destination, const QString& name, Resolved& target) {
  const QString invalid =
      QStringLiteral("No se puede copiar %1 en %2: la ruta no es válida.").arg(source, destination);
  const auto destHost = DriveMap::instance().toHost(destination);
  if (!destHost) return invalid;
  struct stat dstSt;
  const bool intoFolder = destination.endsWith(u'\\') || destination.endsWith(u'/') ||
                          (statHost(*destHost, dstSt) && S_ISDIR(dstSt.st_mode));
  if (!intoFolder) {
    target.windows = destination;
    target.host = *destHost;
    return {};
  }
  QString folder = destination;
  while (folder.endsWith(u'\\') || folder.endsWith(u'/')) folder.chop(1);
  target.windows = folder + u'\\' + name;
  const auto host = DriveMap::instance().toHost(target.windows);
  if (!host) return invalid;
  target.host = *host;
  return {};
}

// What becomes of a file already at the target.
enum class Existing {
  None,      // there is none
  Replace,   // the policy (or the user) lets the copy replace it
  Declined,  // it stays: nothing is copied
};

// An existing target is never the source itself nor a folder, and is
// replaced only as the policy says. An error message when it may not be
// copied onto; empty otherwise, with `existing` set.
QString checkExistingTarget(const QString& source, const Source& src, const Resolved& target,
                            const CopyOptions& options, Existing& existing) {
  existing = Existing::None;
  struct stat there;
  if (::lstat(enc(target.host).constData(), &there) != 0) return {};
  struct stat followed;
  const bool resolves = statHost(target.host, followed);
  if (resolves && followed.st_dev == src.st.st_dev && followed.st_ino == src.st.st_ino)
    return QStringLiteral("No se puede copiar %1 sobre sí mismo.").arg(source);
  if (resolves && S_ISDIR(followed.st_mode))
    return QStringLiteral("No se puede copiar %1: ya existe una carpeta llamada %2.").arg(source, target.windows);
  const bool replace = options.replace == ReplacePolicy::Ask && options.dialogs &&
                       options.dialogs->messageBox(QString::fromUtf16(copytext::kReplaceText).arg(target.windows),
                                                   MsgButtons::YesNo, MsgIcon::Exclamation,
                                                   QString::fromUtf16(copytext::kReplaceTitle)) == MsgResult::Yes;
  existing = replace ? Existing::Replace : Existing::Declined;
  return {};
}

// Flushes a temporary file to the disk and closes it. `ok` tells whether all
// went well before; false (with `err`) when it did not, or this failed.
bool flushAndClose(int fd, bool ok, int& err) {
  if (ok && ::fsync(fd) != 0) ok = false, err = errno;
  if (::close(fd) != 0 && ok) ok = false, err = errno;
  return ok;
}

// Writes the source's bytes into the temporary file (given, or streamed from
// `in`), gives the file the source's permissions and times, and flushes and
// closes it. False on any failure, with `readOk` false for a read error, else
// the error in `err`.
bool writeTemporaryCopy(int in, std::optional<QByteArrayView> bytes, int out, const struct stat& srcSt, bool& readOk,
                        int& err) {
  const auto write = [&](const char* data, qint64 n) {
    if (writeAll(out, data, n)) return true;
    err = errno;
    return false;
  };
  if (bytes) {
    readOk = true;
    write(bytes->data(), bytes->size());
  } else {
    readOk = readBlocks(in, write);
  }
  bool ok = readOk && err == 0;
  if (ok && ::fchmod(out, srcSt.st_mode & 07777) != 0) ok = false, err = errno;
  if (ok) {
    const struct timespec times[2] = {srcSt.st_atim, srcSt.st_mtim};
    if (::futimens(out, times) != 0) ok = false, err = errno;
  }
  return flushAndClose(out, ok, err);
}

// Renames a complete temporary file onto its target. Without leave to
// replace, a target that appeared meanwhile is not replaced either: false,
// with `err` EEXIST. False with the error in `err` when it fails.
bool moveIntoPlace(const QString& tempPath, const QString& targetHost, const QString& hostFolder, bool replacing,
                   int& err) {
  OwnChange change(hostFolder);
  int r = ::renameat2(AT_FDCWD, enc(tempPath).constData(), AT_FDCWD, enc(targetHost).constData(),
                      replacing ? 0u : unsigned(RENAME_NOREPLACE));
  if (r != 0 && errno == EINVAL && !replacing) {  // a file system without the flag
    r = ::link(enc(tempPath).constData(), enc(targetHost).constData());
    if (r == 0) ::unlink(enc(tempPath).constData());
  }
  if (r != 0) {
    err = errno;
    return false;
  }
  change.removed(hostNameOf(tempPath));
  change.added(hostNameOf(targetHost));
  return true;
}

}  // namespace

CopyResult CopiarArchivo(const QString& source, const QString& destination, const CopyOptions& options) {
  CopyResult result;
  result.target = destination;
  auto fail = [&](const QString& message) {
    result.outcome = CopyOutcome::Failed;
    result.error = message;
    if (options.errors) options.errors->append(message);
    else if (options.dialogs)
      options.dialogs->messageBox(message, MsgButtons::Ok, MsgIcon::Critical, QString::fromUtf16(copytext::kErrorTitle));
    return result;
  };
  const auto declined = [&] {
    result.outcome = CopyOutcome::Declined;
    return result;
  };

  Source src;
  if (const QString error = findSource(source, src); !error.isEmpty()) return fail(error);
  Resolved target;
  if (const QString error = findTarget(source, destination, src.name, target); !error.isEmpty()) return fail(error);
  result.target = target.windows;
  const QString hostFolder = hostFolderOf(target.host);
  if (!isExistingDirectoryHost(hostFolder))
    return fail(QStringLiteral("No se puede copiar %1: la carpeta de destino no existe.").arg(source));
  Existing existing;
  if (const QString error = checkExistingTarget(source, src, target, options, existing); !error.isEmpty())
    return fail(error);
  if (existing == Existing::Declined) return declined();

  // Copy to a hidden temporary name in the target folder, flush, then rename.
  const int in = options.bytes ? -1 : ::open(enc(src.host).constData(), O_RDONLY | O_CLOEXEC);
  if (!options.bytes && in < 0) return fail(QStringLiteral("No se puede leer %1: %2").arg(source, sysError(errno)));
  QString tempPath;
  int err = 0;
  const int out = createTemporary(hostFolder, hostNameOf(target.host), &tempPath, &err);
  if (out < 0) {
    if (in >= 0) ::close(in);
    return fail(QStringLiteral("No se puede copiar %1 en %2: %3").arg(source, target.windows, sysError(err)));
  }
  bool readOk = true;
  const bool written = writeTemporaryCopy(in, options.bytes, out, src.st, readOk, err);
  if (in >= 0) ::close(in);
  if (!written || !moveIntoPlace(tempPath, target.host, hostFolder, existing == Existing::Replace, err)) {
    removeTemporary(tempPath);
    if (written && err == EEXIST) return declined();  // the target appeared meanwhile
    const QString why = readOk ? sysError(err) : QStringLiteral("error de lectura");
    return fail(QStringLiteral("No se puede copiar %1 en %2: %3").arg(source, target.windows, why));
  }
  result.folderSynced = syncFolder(hostFolder);
  result.outcome = CopyOutcome::Copied;
  return result;
}

bool sameFileBytes(const QString& windowsPathA, const QString& windowsPathB) {
  const auto a = DriveMap::instance().toHost(windowsPathA);
  const auto b = DriveMap::instance().toHost(windowsPathB);
  struct stat sa, sb;
  if (!a || !b || !statHost(*a, sa) || !statHost(*b, sb) || !S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode) ||
      sa.st_size != sb.st_size)
    return false;
  const int fa = ::open(enc(*a).constData(), O_RDONLY | O_CLOEXEC);
  const int fb = ::open(enc(*b).constData(), O_RDONLY | O_CLOEXEC);
  bool same = fa >= 0 && fb >= 0;
  if (same) {
    QByteArray other(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    same = readBlocks(fa, [&](const char* data, qint64 n) {
             qint64 got = 0;
             while (got < n) {
               const ssize_t r = ::read(fb, other.data() + got, size_t(n - got));
               if (r < 0 && errno == EINTR) continue;
               if (r <= 0) {
                 same = false;
                 return false;
               }
               got += r;
             }
             if (std::memcmp(data, other.constData(), size_t(n)) != 0) {
               same = false;
               return false;
             }
             total += n;
             return true;
           }) &&
           same;
    char extra;
    if (same && (total != qint64(sa.st_size) || ::read(fb, &extra, 1) != 0)) same = false;
  }
  if (fa >= 0) ::close(fa);
  if (fb >= 0) ::close(fb);
  return same;
}

namespace {

// Whether the host file holds exactly `bytes`.
bool hostFileHoldsBytes(const QString& host, QByteArrayView bytes) {
  struct stat st;
  if (!statHost(host, st) || !S_ISREG(st.st_mode) || qint64(st.st_size) != bytes.size()) return false;
  const int fd = ::open(enc(host).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  qint64 at = 0;
  bool same = true;
  const bool readOk = readBlocks(fd, [&](const char* data, qint64 n) {
    if (at + n > bytes.size() || std::memcmp(data, bytes.data() + at, size_t(n)) != 0) {
      same = false;
      return false;
    }
    at += n;
    return true;
  });
  ::close(fd);
  return readOk && same && at == bytes.size();
}

}  // namespace

bool fileHoldsBytes(const QString& windowsPath, QByteArrayView bytes) {
  const auto host = DriveMap::instance().toHost(windowsPath);
  return host && hostFileHoldsBytes(*host, bytes);
}

namespace {

// The real file behind a Windows path (a link is followed: the link stays a
// link) and what it is. An error message when there is no such regular file;
// empty otherwise.
QString findRealFile(const QString& windowsPath, QString& host, struct stat& st) {
  const auto mapped = DriveMap::instance().toHost(windowsPath);
  if (!mapped) return QStringLiteral("la ruta no es válida");
  const auto real = realHostPath(*mapped);
  if (!real) return QStringLiteral("no se encuentra el archivo (%1)").arg(sysError(errno));
  host = *real;
  if (!statHost(host, st) || !S_ISREG(st.st_mode)) return QStringLiteral("no es un archivo");
  return {};
}

// Writes the new bytes into the temporary file, gives it the file's owner,
// group and permissions (`st`), and flushes and closes it. False, with the
// error in `err`, on any failure.
//
// The file stays its owner's and its group's, whoever replaces it (only the
// administrator may give it to another user). Given before the permissions,
// which a change of owner may clear, and before the rename: when it cannot be
// given, the file is not replaced.
bool writeReplacement(int out, QByteArrayView bytes, const struct stat& st, int& err) {
  bool ok = writeAll(out, bytes.data(), bytes.size());
  if (!ok) err = errno;
  struct stat made;
  if (ok && ::fstat(out, &made) != 0) ok = false, err = errno;
  if (ok && (made.st_uid != st.st_uid || made.st_gid != st.st_gid) && ::fchown(out, st.st_uid, st.st_gid) != 0)
    ok = false, err = errno;
  if (ok && ::fchmod(out, st.st_mode & 07777) != 0) ok = false, err = errno;
  return flushAndClose(out, ok, err);
}

}  // namespace

ReplaceResult replaceFileBytes(const QString& windowsPath, QByteArrayView expected, QByteArrayView bytes,
                               const std::function<bool()>& beforeRename) {
  ReplaceResult result;
  const auto failed = [&](const QString& why) {
    result.error = why;
    return result;
  };
  const auto changed = [&] {
    result.outcome = ReplaceOutcome::Changed;
    return result;
  };
  QString host;
  struct stat st;
  if (const QString error = findRealFile(windowsPath, host, st); !error.isEmpty()) return failed(error);
  const QString folder = hostFolderOf(host);
  struct stat folderSt;
  if (!statHost(folder, folderSt)) return failed(sysError(errno));
  QString tempPath;
  int err = 0;
  const int out = createTemporary(folder, hostNameOf(host), &tempPath, &err);
  if (out < 0) return failed(sysError(err));

  bool ok = writeReplacement(out, bytes, st, err);
  QString why = ok ? QString() : sysError(err);
  if (ok && beforeRename && !beforeRename()) ok = false, why = QStringLiteral("interrumpido");
  // The file as the caller read it, up to the rename (looked at once, just
  // before it).
  if (ok && !hostFileHoldsBytes(host, expected)) {
    removeTemporary(tempPath);
    return changed();
  }
  if (ok && !moveIntoPlace(tempPath, host, folder, true, err)) ok = false, why = sysError(err);
  if (!ok) {
    removeTemporary(tempPath);
    return failed(why);
  }
  result.folderSynced = syncFolder(folder);
  result.outcome = ReplaceOutcome::Replaced;
  return result;
}

}  // namespace bw::platform

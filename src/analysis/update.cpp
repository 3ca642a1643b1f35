#include "update.h"

#include "analysis/drivesearch.h"
#include "analysis/pointers.h"
#include "analysis/reader.h"
#include "analysis/unusedfiles.h"
#include "model/alerta.h"
#include "model/elegirrutamodel.h"
#include "model/reset.h"
#include "model/searchhooks.h"
#include "platform/codepage.h"
#include "platform/copyfile.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "platform/folderlisting.h"
#include "platform/winpath.h"
#include "search/nameindex.h"
#include "platform/pathhelpers.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringBuilder>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace bw::analysis {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
namespace text = actualizartext;

QString actualizartext::pregunta() {
  return QStringList{
      QStringLiteral("Esta función actualiza los proyectos Vip de la forma siguiente:"),
      QString(),
      QStringLiteral("Sustituye la ruta de los archivos de audio que figuran en los Vip"),
      QStringLiteral("y que físicamente están en otra ruta diferente a la que figura en los Vip's."),
      QString(),
      QStringLiteral("Samplitude al abrir un proyecto Vip, que no encuentra los archivos de audio. "),
      QStringLiteral("pide localizarlos uno por uno, y si no, los vuelve a bouncear."),
      QStringLiteral("Esta operación lleva mucho tiempo, o repetir los archivos FreezeData"),
  }.join(QStringLiteral("\r\n"));
}

namespace {

QString t(const char16_t* s) { return QString::fromUtf16(s); }

QString withSlash(const QString& folder) { return folder.endsWith(u'\\') ? folder : folder + u'\\'; }

// A normal file or a folder: one lookup of the path, one look at what it leads to.
bool existsFileOrFolder(const QString& windowsPath) {
  const auto host = platform::DriveMap::instance().toHost(windowsPath);
  struct stat st;
  if (!host || ::stat(QFile::encodeName(*host).constData(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode)) return true;
  return S_ISREG(st.st_mode) && !host->mid(host->lastIndexOf(u'/') + 1).startsWith(u'.');
}

// What the rewrite of one project knows of the folders its paths name. Each
// folder is looked up once: a path in a folder that is not there costs no
// lookup, and one in a folder that is costs one look at the name as written
// (the folder listed, once, only when a name is not there as written, to find
// it in another case). A name that appears while the project is rewritten
// counts from the next project on; a folder that exists but cannot be listed
// is asked name by name.
class FoldersSeen {
 public:
  enum class Want { FileOrFolder, NormalFile };

  // Whether `windowsPath` is a normal file (not hidden), or with
  // FileOrFolder also a folder: what existsFileOrFolder and
  // normalFileExists answer.
  bool holds(const QString& windowsPath, Want want) {
    const auto askTheDisk = [&] {
      return want == Want::NormalFile ? platform::normalFileExists(windowsPath) : existsFileOrFolder(windowsPath);
    };
    // The folder as written is the key; a last name that the drive map would
    // read otherwise (".", "..", trailing dots or blanks) is asked on its own.
    const qsizetype cut = windowsPath.lastIndexOf(u'\\');
    if (cut < 2) return askTheDisk();
    const QStringView name = QStringView(windowsPath).sliced(cut + 1);
    if (!platform::hasWindowsForm(name)) return askTheDisk();
    Folder& folder = folderOf(QStringView(windowsPath).first(cut));
    if (folder.state == State::Missing) return false;
    if (folder.state == State::Unknown) return askTheDisk();

    // The name as written first, as the drive map reads a path; then a name
    // that differs from it only in case.
    struct stat st;
    QString found;
    if (!folder.look(name, st)) {
      if (errno != ENOENT) return false;
      if (!folder.listed) {
        const platform::FolderNames* names =
            platform::FolderListings::instance().namesIn(folder.host.isEmpty() ? QStringLiteral("/") : folder.host);
        if (!names) {
          folder.state = State::Unknown;
          return askTheDisk();
        }
        folder.names = *names;
        folder.listed = true;
      }
      found = folder.names.findAsWritten(name.toString());
      if (found.isEmpty() || found == name) return false;
      if (!folder.look(found, st)) return false;
    }
    if (S_ISDIR(st.st_mode)) return want == Want::FileOrFolder;
    return S_ISREG(st.st_mode) && !(found.isEmpty() ? name : QStringView(found)).startsWith(u'.');
  }

  FoldersSeen() = default;
  FoldersSeen(const FoldersSeen&) = delete;
  FoldersSeen& operator=(const FoldersSeen&) = delete;
  ~FoldersSeen() { forget(); }

  void forget() {
    for (const auto& [key, folder] : folders_)
      if (folder.fd >= 0) ::close(folder.fd);
    folders_.clear();
    recent_ = {};
    open_ = 0;
  }

 private:
  // Missing: not there, or no folder; Unknown: cannot be told here.
  enum class State { Missing, Unknown, Present };
  struct Folder {
    State state = State::Missing;
    QString host;        // "" for "/"
    QByteArray hostBytes;  // the same as the system takes it, with its "/"
    int fd = -1;         // the folder, open to look names up in it; -1 when not kept open
    bool listed = false;
    platform::FolderNames names;

    // What `name` in the folder leads to (links followed); false when nothing.
    bool look(QStringView name, struct stat& st) const {
      const QByteArray bytes = name.toLocal8Bit();
      if (fd >= 0) return ::fstatat(fd, bytes.constData(), &st, 0) == 0;
      return ::stat(QByteArray(hostBytes + bytes).constData(), &st) == 0;
    }
  };
  // Folders kept open at once, at most: a project may name many.
  static constexpr int kOpenFolders = 16;

  // The folder a project's paths name, looked up the first time. The last
  // few asked for are found again without building their key: a project's
  // paths come a few folders at a time.
  Folder& folderOf(QStringView windowsFolder) {
    for (const auto& [key, folder] : recent_)
      if (folder && *key == windowsFolder) return *folder;
    QString key = windowsFolder.toString();
    auto it = folders_.find(key);
    if (it == folders_.end()) it = folders_.emplace(key, lookUp(key)).first;
    std::move_backward(recent_.begin(), recent_.end() - 1, recent_.end());
    recent_[0] = {&it->first, &it->second};
    return it->second;
  }

  Folder lookUp(const QString& windowsFolder) {
    const auto host = platform::DriveMap::instance().toHost(windowsFolder);
    if (!host) return {};
    const QByteArray bytes = QFile::encodeName(*host);
    struct stat st;
    if (::stat(bytes.constData(), &st) != 0)
      return {errno == ENOENT || errno == ENOTDIR ? State::Missing : State::Unknown, {}, {}, -1, false, {}};
    if (!S_ISDIR(st.st_mode)) return {};
    const bool root = *host == QStringLiteral("/");
    const int fd = open_ < kOpenFolders ? ::open(bytes.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
    if (fd >= 0) ++open_;
    return {State::Present, root ? QString() : *host, root ? QByteArray("/") : bytes + '/', fd, false, {}};
  }

  int open_ = 0;
  // Node-based: the recent entries point into it.
  std::unordered_map<QString, Folder> folders_;
  std::array<std::pair<const QString*, Folder*>, 4> recent_{};
};

// Audio files by extension, case ignored: the reader's and the workstation's.
bool esAudio(const QString& path) {
  static constexpr std::array<const char16_t*, 9> kAudio{u"mp3", u"wav", u"aif", u"aiff", u"ogg",
                                                         u"fla", u"flac", u"wma", u"m4a"};
  const QString extension = platform::Obtener_Extension(path);
  return std::any_of(kAudio.begin(), kAudio.end(),
                     [&](const char16_t* a) { return platform::equalsIgnoreCase(extension, a); });
}

bool insideOriginales(const QString& folder) {
  for (const QString& part : folder.split(u'\\', Qt::SkipEmptyParts))
    if (platform::equalsIgnoreCase(part, u"Originales")) return true;
  return false;
}

// A byte a stored path may hold: printable in the code page.
bool printable(unsigned char c) {
  if (c < 0x20 || c == 0x7F) return false;
  return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

// A recorded pair checks out when the bytes from start to end are a drive
// path of printable characters ("X:\\..."), followed by a NUL, inside the
// scanned range and after the previous pair. The path's text when it does.
std::optional<QString> pairChecksOut(const QByteArray& data, qint32 fin, qint64 start, qint64 end,
                                     qint64 previousEnd) {
  const qint64 limit = std::min<qint64>(fin, data.size());
  if (start < 97 || start <= previousEnd + 1 || end < start + 2 || end + 1 > limit) return std::nullopt;
  const auto byte = [&](qint64 pos) { return static_cast<unsigned char>(data[pos - 1]); };
  if (byte(end + 1) != 0 || byte(start + 1) != ':' || byte(start + 2) != '\\') return std::nullopt;
  const unsigned char letter = byte(start);
  if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
  for (qint64 p = start; p <= end; ++p)
    if (!printable(byte(p))) return std::nullopt;
  QString text = platform::fromAnsi(QByteArrayView(data).sliced(start - 1, end - start + 1));
  if (!platform::isWindowsPath(text)) return std::nullopt;
  return text;
}

// What became of a folder the run needs.
enum class Carpeta {
  Lista,        // there, its entry in its parent on the disk
  NoCreada,     // it could not be made
  SinAsegurar,  // there, but its entry in its parent could not be synced
};

// How many of the last folders of `windowsFolder` are the run's own: the
// "Originales" folder and those below it (0 when it names none).
qsizetype carpetasPropias(const QString& windowsFolder) {
  const QStringList parts = windowsFolder.split(u'\\', Qt::SkipEmptyParts);
  for (qsizetype i = parts.size() - 1; i >= 0; --i)
    if (platform::equalsIgnoreCase(parts[i], u"Originales")) return parts.size() - i;
  return 0;
}

// Makes a folder and the folders above it that are missing. Each folder made
// is synced in its parent at once, so a power cut cannot lose the folder of
// the original copies while the rewritten project survives. A folder of the
// run's own that is there already (an earlier run made it, and its sync may
// have failed) has its entry synced again, once per run: `asegurados` holds
// the host folders whose entries this run has synced.
Carpeta crearCarpeta(const QString& windowsFolder, const UpdateHooks& hooks, QSet<QString>& asegurados) {
  const auto host = platform::DriveMap::instance().toHost(windowsFolder);
  if (!host || !host->startsWith(u'/')) return Carpeta::NoCreada;
  const QStringList parts = host->split(u'/', Qt::SkipEmptyParts);
  const auto upTo = [&](qsizetype n) { return u'/' + parts.first(n).join(u'/'); };
  const auto parentOf = [&](qsizetype n) { return n == 1 ? QStringLiteral("/") : upTo(n - 1); };
  // Syncs the entry of the folder `n` deep in its parent; false when that fails.
  const auto sincronizarEntrada = [&](qsizetype n) {
    const QString parent = parentOf(n);
    if (!platform::syncFolder(parent)) return false;
    if (hooks.folderStep) hooks.folderStep("fsync", parent);
    asegurados.insert(upTo(n));
    return true;
  };
  // The deepest folder on the way that is there, looked for from the end.
  qsizetype there = parts.size();
  if (!platform::isExistingDirectoryHost(*host)) {
    for (there = parts.size() - 1; there > 0; --there) {
      struct stat st;
      if (::stat(QFile::encodeName(upTo(there)).constData(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) return Carpeta::NoCreada;
        break;
      }
      if (errno != ENOENT) return Carpeta::NoCreada;
    }
  }
  // The run's own folders that are there: their entries synced again.
  for (qsizetype n = std::max<qsizetype>(1, parts.size() - carpetasPropias(windowsFolder) + 1); n <= there; ++n) {
    if (asegurados.contains(upTo(n))) continue;
    if (!sincronizarEntrada(n)) return Carpeta::SinAsegurar;
  }
  for (qsizetype n = there + 1; n <= parts.size(); ++n) {
    const QString parent = parentOf(n);
    const QString current = upTo(n);
    const QByteArray path = QFile::encodeName(current);
    {
      // The parent's listing takes the new folder in.
      platform::OwnChange change(parent);
      if (::mkdir(path.constData(), 0777) != 0 && errno != EEXIST) return Carpeta::NoCreada;
      change.added(parts[n - 1]);
    }
    if (hooks.folderStep) hooks.folderStep("mkdir", current);
    if (!sincronizarEntrada(n)) return Carpeta::NoCreada;
  }
  return platform::isDirectory(windowsFolder) ? Carpeta::Lista : Carpeta::NoCreada;
}

// Whether this user may rewrite the project whose real file is `real`. The
// rewrite puts a new file in the old one's place: it needs the right to write
// the file, and it would lose any other name (hard link) the old file had.
// Only the administrator may give the new file another user's ownership.
// Empty when it may, else why not.
QString permisoEscritura(const QString& real) {
  const QByteArray file = QFile::encodeName(real);
  struct stat st;
  if (real.isEmpty() || ::stat(file.constData(), &st) != 0) return {};  // the read says why
  // A project marked read-only is not for us to change, whoever runs.
  if ((st.st_mode & 0222) == 0) return t(text::kSoloLectura);
  if (::faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) != 0) return t(text::kSinPermiso);
  if (st.st_nlink > 1) return t(text::kEnlaces);
  if (st.st_uid != ::geteuid() && ::geteuid() != 0) return t(text::kOtroDueno);
  return {};
}

// Syncs a folder, given by its Windows path, to the disk.
bool syncedFolderOf(const QString& windowsFolder) {
  const auto host = platform::DriveMap::instance().toHost(windowsFolder);
  return host && platform::syncFolder(*host);
}

// Whether a project that could not be read is larger than the update takes.
bool demasiadoGrande(const QString& windowsPath) {
  const auto file = platform::fileIdentity(windowsPath);
  return file && file->size > kMaxBytesProyecto;
}

// Removes a pointer file the run wrote.
void quitarPunteros(const QString& pointerFile) {
  if (const auto host = platform::DriveMap::instance().toHost(pointerFile))
    ::unlink(QFile::encodeName(*host).constData());
}

// The text of a stored path from its start, as far as it can be read.
QString textoDesde(const QByteArray& data, qint64 start) {
  if (start < 1 || start > data.size()) return {};
  qint64 end = start - 1;
  while (end < data.size() && end - (start - 1) < 260 && printable(static_cast<unsigned char>(data[end]))) ++end;
  return platform::fromAnsi(QByteArrayView(data).sliced(start - 1, end - (start - 1)));
}

struct Run {
  Program& program;
  const FindMissing& find;
  const UpdateHooks& hooks;
  QString dirVip;
  QStringList report{};
  QSet<QString> seen{};
  QSet<QString> pointerNames{};
  int projectsChanged = 0;
  int leftUndone = 0;  // projects not updated and paths kept for want of a place
  bool stopped = false;
  bool listaRetirada = false;  // the unused files on show were withdrawn
  // Projects rewritten whose folder the disk did not confirm.
  QStringList sinAsegurar{};
  // Host folders whose entries in their parents this run has synced.
  QSet<QString> carpetasAseguradas{};
  FoldersSeen folders{};

  bool stopRequested() const { return program.form1.cancelar || program.operations.quitting; }

  void skip(const QString& why) {
    report.append(t(text::kNoActualizado) + why);
    ++leftUndone;
  }

  // A project listed again (under another name, or through a link) is
  // handled once: its real file, resolved once, is its key. One in
  // "Originales", one whose path does not lead to one host file and back, or
  // one the user may not replace is skipped. Returns the real file's path
  // (empty when it could not be resolved); nullopt when the project is skipped.
  std::optional<QString> admitir(const QString& path, const QString& folder) {
    if (insideOriginales(folder)) {
      skip(t(text::kEnOriginales));
      return std::nullopt;
    }
    const auto host = platform::DriveMap::instance().toHost(path);
    const QString real = host ? platform::realHostPath(*host).value_or(QString()) : QString();
    const QString id = !real.isEmpty() ? real : host ? *host : platform::foldCase(path);
    if (seen.contains(id)) {
      // Handled once already: nothing is left undone here.
      report.append(t(text::kNoActualizado) + t(text::kRepetido));
      return std::nullopt;
    }
    seen.insert(id);
    if (!platform::DriveMap::instance().roundTrips(path)) {
      skip(t(text::kRutaAmbigua) + path);
      return std::nullopt;
    }
    if (const QString why = permisoEscritura(real); !why.isEmpty()) {
      skip(why);
      return std::nullopt;
    }
    return real;
  }

  // The original copy in `copyFolder`, written from the bytes read before any
  // change (the project is replaced only while it still holds them); a copy
  // already there must hold them too. False (the project skipped) when it
  // could not be made or differs.
  bool copiarOriginal(const QString& path, const QString& copyFolder, const QByteArray& data) {
    if (!platform::DriveMap::instance().roundTrips(copyFolder)) {
      skip(t(text::kRutaAmbigua) + copyFolder);
      return false;
    }
    if (const Carpeta c = crearCarpeta(copyFolder, hooks, carpetasAseguradas); c != Carpeta::Lista) {
      skip(t(text::kCopiaFallida) + (c == Carpeta::SinAsegurar ? t(text::kCopiaSinAsegurar) : QString()) +
           copyFolder);
      return false;
    }
    QStringList errors;
    const platform::CopyResult copy = platform::CopiarArchivo(
        path, copyFolder,
        {.replace = platform::ReplacePolicy::Never, .errors = &errors, .bytes = QByteArrayView(data)});
    if (copy.outcome == platform::CopyOutcome::Failed) {
      skip(t(text::kCopiaFallida) + copy.error);
      return false;
    }
    if (copy.outcome == platform::CopyOutcome::Declined && !platform::fileHoldsBytes(copy.target, data)) {
      skip(t(text::kCopiaDistinta));
      return false;
    }
    // The copy is the user's way back: its folder's entry is on the disk
    // before the project changes. A copy left by an earlier run, which may
    // have failed just here, is synced again.
    if (!(copy.outcome == platform::CopyOutcome::Copied ? copy.folderSynced : syncedFolderOf(copyFolder))) {
      skip(t(text::kCopiaFallida) + t(text::kCopiaSinAsegurar) + copyFolder);
      return false;
    }
    report.append(t(text::kCopia) + copy.target);
    return true;
  }

  // Where each path lies in the project: the pointer file beside the copy,
  // written from the bytes and read back, and the end of the paths' region.
  struct Punteros {
    QString file;
    QList<qint32> lines;
    qint32 fin = 0;
  };
  // Nullopt (the project skipped) when the pass was stopped or the pointer
  // file could not be written or read back.
  std::optional<Punteros> pasarYLeerPunteros(const QString& path, const QString& copyFolder,
                                             const QByteArray& data) {
    // Two projects of one name in one folder get pointer files of their own.
    QString pointerName = nombrePunteros(path);
    for (int n = 2; pointerNames.contains(platform::foldCase(copyFolder + pointerName)); ++n)
      pointerName = nombrePunteros(path).chopped(4) + QStringLiteral("~%1.ptr").arg(n);
    const QString pointerFile = copyFolder + pointerName;
    pointerNames.insert(platform::foldCase(pointerFile));
    const Grabados paso = GrabarPunteros(program, data, pointerFile);
    if (paso.cancelled || stopRequested()) {
      // A file written before the stop was seen goes with the project's others.
      if (paso.escrito) quitarPunteros(pointerFile);
      stopped = true;
      skip(t(text::kDetenido));
      return std::nullopt;
    }
    if (!paso.escrito) {
      skip(t(text::kSinPunteros) + QStringLiteral(": ") + paso.error);
      return std::nullopt;
    }
    if (hooks.afterPointers) hooks.afterPointers(pointerFile);
    const auto pointers = leerPunteros(pointerFile);
    if (!pointers) {
      quitarPunteros(pointerFile);
      skip(t(text::kPunterosIlegibles));
      return std::nullopt;
    }
    return Punteros{pointerFile, *pointers, paso.finNombres};
  }

  // What becomes of one stored path.
  struct Destino {
    enum class Kind { EnSuSitio, Conservado, Nuevo, Detenido } kind;
    QString text;  // the report's line of a kept path, or the new path
  };

  // The new place of a path whose file is not where it says: an audio file
  // goes to the project's "FreezeData" folder when it is there, else to where
  // the search of the drives finds it, else to the project folder; any other
  // file to the project folder. A file found nowhere keeps its old path.
  Destino destinoDe(const QString& old, const QString& folder) {
    using K = Destino::Kind;
    using Want = FoldersSeen::Want;
    if (folders.holds(old, Want::FileOrFolder)) return {K::EnSuSitio, {}};
    const QString name = platform::Obtener_Nombre_Archivo(old);
    const auto kept = [&](const char16_t* why) { return Destino{K::Conservado, QStringView(why) % old}; };
    if (name.isEmpty()) return kept(text::kNoEnCarpeta);
    const QString beside = folder % name;
    if (!esAudio(old)) {
      if (!folders.holds(beside, Want::FileOrFolder)) return kept(text::kNoEnCarpeta);
      return {K::Nuevo, beside};
    }
    const QString frozen = folder % QStringView(u"FreezeData\\") % name;
    if (folders.holds(frozen, Want::NormalFile)) return {K::Nuevo, frozen};
    const FoundPlace found = find ? find(name) : FoundPlace{};
    if (stopRequested()) return {K::Detenido, {}};
    if (found.kind == FoundPlace::Kind::Found) return {K::Nuevo, found.path};
    if (found.kind == FoundPlace::Kind::NoChoice) return kept(text::kSinEleccion);
    if (folders.holds(beside, Want::NormalFile)) return {K::Nuevo, beside};
    // Found nowhere: the old path is all the user has to find it by.
    return kept(found.kind == FoundPlace::Kind::NoDrives ? text::kSinUnidades : text::kNoEncontrado);
  }

  // The rewrite of every path the pointers give, on a copy of the bytes. A
  // new path is written with zero bytes up to the old terminating NUL, and
  // only when the code page holds it and it is no longer than the old one.
  struct Reescritura {
    QByteArray edited;
    QStringList lines;  // the report's lines of this project
    int inPlace = 0, rewritten = 0, kept = 0;
  };
  Reescritura reescribir(const QByteArray& data, const Punteros& p, const QString& folder) {
    Reescritura r{data, {}, 0, 0, 0};
    const auto keep = [&](const QString& line) {
      r.lines.append(line);
      ++r.kept;
    };
    platform::Yielder pathYielder = program.yielder(1);
    qint64 previousEnd = 0;
    for (qsizetype i = 0; i + 1 < p.lines.size(); i += 2) {
      if (stopRequested()) {
        stopped = true;
        break;
      }
      const qint64 start = p.lines[i];
      const qint64 end = p.lines[i + 1];
      const std::optional<QString> checked = pairChecksOut(data, p.fin, start, end, previousEnd);
      if (!checked) {
        r.lines.append(t(text::kPunteroMalo) + QStringLiteral("%1-%2").arg(start).arg(end));
        continue;
      }
      previousEnd = end;
      const QString& old = *checked;
      const Destino d = destinoDe(old, folder);
      if (d.kind == Destino::Kind::Detenido) {
        stopped = true;
        break;
      }
      if (d.kind == Destino::Kind::Conservado) {
        keep(d.text);
        continue;
      }
      if (d.kind == Destino::Kind::EnSuSitio || d.text == old) {
        ++r.inPlace;
        continue;
      }
      const QString& nuevo = d.text;
      const auto bytes = platform::toAnsi(nuevo);
      if (!bytes) {
        keep(t(text::kNoCodigo) + old + t(text::kFlecha) + nuevo);
        continue;
      }
      if (bytes->size() > end - start + 1) {
        keep(t(text::kNoCabe) + old + t(text::kFlecha) + nuevo);
        continue;
      }
      std::memcpy(r.edited.data() + start - 1, bytes->constData(), size_t(bytes->size()));
      std::memset(r.edited.data() + start - 1 + bytes->size(), 0, size_t(end + 1 - start + 1 - bytes->size()));
      ++r.rewritten;
      r.lines.append(QStringView(text::kActualizada) % old % QStringView(text::kFlecha) % nuevo);
      if (!pathYielder.check()) {
        stopped = true;
        break;
      }
    }
    // A start whose end the pointers never give (its NUL lies past the
    // scanned range, or the pointer file was cut short): kept, and said.
    if (!stopped && p.lines.size() % 2 == 1) {
      const qint64 start = p.lines.last();
      keep(t(text::kSinFinal).arg(start).arg(textoDesde(data, start)));
    }
    return r;
  }

  // The project replaced by its rewritten bytes in one step, unless it
  // changed on disk meanwhile; the analysis on show no longer describes it.
  void reemplazar(const QString& path, const QByteArray& data, const QByteArray& edited) {
    const auto replaced = platform::replaceFileBytes(
        path, data, edited, [&] { return !hooks.beforeReplace || hooks.beforeReplace(path); });
    if (replaced.outcome == platform::ReplaceOutcome::Changed) return skip(t(text::kCambiado));
    if (replaced.outcome == platform::ReplaceOutcome::Failed) return skip(t(text::kNoEscrito) + replaced.error);
    ++projectsChanged;
    // Rewritten, yet whether the change reached the disk is not known.
    if (!replaced.folderSynced) {
      report.append(t(text::kSinAsegurar));
      sinAsegurar.append(path);
      ++leftUndone;
    }
    program.analysis.projectsRewritten();
    if (retirarCandidatos(program)) listaRetirada = true;
  }

  // One project of the list: checked, read once, copied into "Originales",
  // its pointers written and read back, its paths rewritten and the project
  // replaced.
  void project(const QString& line) {
    const QString path = platform::Obtener_VipPath(line);
    const QString folder = platform::Obtener_Nombre_Path(line, true);
    if (report.size() > 5) report.append(QString());
    report.append(path);
    if (!admitir(path, folder)) return;

    const auto read = platform::readWholeFile(path, kMaxBytesProyecto);
    if (!read || read->isEmpty()) return skip(demasiadoGrande(path) ? t(text::kDemasiadoGrande).arg(kMaxBytesProyecto >> 20)
                                                                   : t(text::kNoLeido));
    const QByteArray& data = *read;
    const QString copyFolder = carpetaCopia(dirVip, folder);
    if (!copiarOriginal(path, copyFolder, data)) return;
    const auto pointers = pasarYLeerPunteros(path, copyFolder, data);
    if (!pointers) return;

    // The pointer file goes once the project is done with, unless the run stops.
    struct PointerFile {
      QString path;
      const bool& keep;
      ~PointerFile() {
        if (keep) return;
        quitarPunteros(path);
      }
    } pointerGuard{pointers->file, stopped};
    folders.forget();
    const Reescritura r = reescribir(data, *pointers, folder);
    if (stopped) return skip(t(text::kDetenido));
    leftUndone += r.kept;
    report.append(r.lines);
    if (r.inPlace > 0) report.append(t(text::kEnSuSitio) + QString::number(r.inPlace));
    if (r.edited != data)
      reemplazar(path, data, r.edited);
    else if (r.rewritten == 0 && r.lines.isEmpty())
      report.append(t(text::kSinCambios));
  }
};

}  // namespace

QString carpetaDeDirVip(const QString& dirVip) {
  QString d = dirVip;
  const auto cut = [&] { d = d.left(d.lastIndexOf(u'\\') + 1); };
  if (d.contains(QStringLiteral("VIP")) || d.contains(QStringLiteral("vip"))) cut();
  if (!d.endsWith(u'\\') && platform::normalFileExists(d)) cut();
  return d;
}

QString carpetaOriginales(const QString& dirVip) { return withSlash(dirVip) + QStringLiteral("Originales\\"); }

QString carpetaCopia(const QString& dirVip, const QString& carpetaProyecto) {
  const QString base = withSlash(dirVip);
  const QString folder = withSlash(carpetaProyecto);
  if (platform::foldCase(folder).startsWith(platform::foldCase(base)))
    return carpetaOriginales(dirVip) + folder.mid(base.size());
  return folder + QStringLiteral("Originales\\");
}

FindMissing buscadorDeUnidades(Program& program) {
  auto index = std::make_shared<search::NameIndex>();
  return [&program, index](const QString& fileName) -> FoundPlace {
    // The search leaves the first copy in `Buscado` when it offers several;
    // answering nothing then means that none was chosen.
    program.form1.Buscado.clear();
    const auto found = buscarArchivoPerdido(program, fileName, driveBoxes(program), *index);
    if (found) return {FoundPlace::Kind::Found, *found};
    if (!program.form1.Buscado.isEmpty()) return {FoundPlace::Kind::NoChoice, {}};
    return {hayUnidadMarcada(driveBoxes(program)) ? FoundPlace::Kind::NotFound : FoundPlace::Kind::NoDrives, {}};
  };
}

void ActualizarVip_Click(Program& program) { ActualizarVip_Click(program, buscadorDeUnidades(program)); }

namespace {

// The closing report's title and icon say what happened: all done, nothing
// to do, or what part.
void mostrarInforme(platform::Dialogs& dialogs, const Run& run) {
  const bool changed = run.projectsChanged > 0;
  const bool undone = run.leftUndone > 0;
  const MsgIcon icon = undone ? (changed ? MsgIcon::Exclamation : MsgIcon::Critical)
                              : (changed ? MsgIcon::Information : MsgIcon::Critical);
  const char16_t* title = undone ? (changed ? text::kEnParte : text::kNoActualizados)
                                 : (changed ? text::kActualizados : text::kYaActualizados);
  QStringList report = run.report;
  if (run.listaRetirada) report << QString() << t(text::kListaRetirada);
  dialogs.messageBox(report.join(QStringLiteral("\r\n")), MsgButtons::Ok, icon, t(title));
}

// The window after a run, however it ended: the run's time shown, the
// chronometers stopped, the report (when asked for) and the run's controls gone.
void cerrarActualizacion(Program& program, const Run* reportOf) {
  Form1Model& m = program.form1;
  ShowTimeActualizar(program);
  m.TextLapsoTotal.backColor.reset();
  m.TimeDeco.backColor.reset();
  m.TimerActualizar.enabled = false;
  m.TimerLap.enabled = false;
  m.TextDecode.visible = false;
  if (reportOf) mostrarInforme(*program.ports.dialogs, *reportOf);
  m.XP_ProgressBar1.visible = false;
  m.LabelAviso.visible = false;
  m.ActualizarVip.visible = false;
  m.cmdCancelar.visible = false;
}

// A stopped run resets the window and says how many projects were updated
// before the stop and where their originals are.
void avisarDetenida(Program& program, const Run& run, const QString& originales) {
  cmdReset_Click(program);
  // That reset is the one a search may have asked for meanwhile: done, it
  // must not come again and wipe the notice below.
  if (PendingActions* pending = program.windows.peek<PendingActions>()) pending->reset = false;
  cerrarActualizacion(program, nullptr);
  QString notice = t(text::kCancelado) + QString::number(run.projectsChanged) + QStringLiteral("\r\n") +
                   t(text::kOriginalesEn) + originales;
  // A project whose change may not have reached the disk is named here, as
  // the closing report would have named it.
  for (const QString& project : run.sinAsegurar) notice += QStringLiteral("\r\n") + t(text::kSinAsegurarAviso) + project;
  if (run.listaRetirada) notice += QStringLiteral("\r\n") + t(text::kListaRetirada);
  Alerta(program, 3, notice, true);
}

}  // namespace

void ActualizarVip_Click(Program& program, const FindMissing& find, const UpdateHooks& hooks) {
  Form1Model& m = program.form1;
  // Nothing else runs meanwhile; the cancel flag belongs to this run.
  auto operation = program.startOperation(QStringLiteral("Actualizar Vip's"));
  if (!operation) return;
  platform::Dialogs& dialogs = *program.ports.dialogs;

  // The user confirms the run first.
  if (dialogs.messageBox(text::pregunta(), MsgButtons::YesNo, MsgIcon::Information, t(text::kPreguntaTitulo)) !=
      MsgResult::Yes)
    return;

  // The cancel button and the run's chronometer, on red fields.
  m.cmdCancelar.visible = true;
  iniciarCrono(program);
  m.LabelD.caption = t(text::kTiempo);
  m.TextLapsoTotal.backColor = rgb(255, 192, 192);
  m.TimeDeco.backColor = rgb(255, 192, 192);

  // The project folder and the list as they stand now are the run's.
  m.DirVip = carpetaDeDirVip(m.DirVip);
  const QString originales = carpetaOriginales(m.DirVip);
  const QStringList projects = m.ListProyectos.items();
  QSet<QString> aseguradas;
  if (const Carpeta c = crearCarpeta(originales, hooks, aseguradas); c != Carpeta::Lista) {
    dialogs.messageBox(t(c == Carpeta::SinAsegurar ? text::kCarpetaSinAsegurar : text::kCarpetaNoCreada) + originales,
                       MsgButtons::Ok, MsgIcon::Critical,
                       t(text::kNoActualizados));
    cerrarActualizacion(program, nullptr);
    return;
  }

  // Set while the run lasts, cleared on every way out.
  platform::ScopedValue<bool> actualizar(m.Actualizar, true);
  Run run{program, find, hooks, m.DirVip};
  run.carpetasAseguradas = std::move(aseguradas);
  run.report << t(text::kActualizadosEn) + m.DirVip << t(text::kOriginalesEn) + originales << QString()
             << t(text::kLista) << QString();
  iniciarCronoActualizar(program);

  for (const QString& line : projects) {
    if (!line.toLower().contains(QStringLiteral(".vip"))) continue;
    run.project(line);
    if (run.stopped || run.stopRequested()) {
      run.stopped = true;
      break;
    }
  }
  if (run.stopped) return avisarDetenida(program, run, originales);
  cerrarActualizacion(program, &run);
}

}  // namespace bw::analysis

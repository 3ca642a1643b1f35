#include "reader.h"

#include "analysis/projectfile.h"
#include "analysis/vipscan.h"
#include "platform/codepage.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "platform/textfile.h"

namespace bw::analysis {
namespace {

// The path of `f`: a project-list line ("3 --> C:\x.vip") gives the text after
// its first ">", leading blanks removed.
QString projectPath(const QString& f) {
  const qsizetype gt = f.indexOf(u'>');
  if (gt < 0) return f;
  qsizetype i = gt + 1;
  while (i < f.size() && f[i] == u' ') ++i;
  return f.mid(i);
}

// The position log beside the project: its file name with every "." turned
// into "_", and ".log" ("C:\Proy.v2\Tema.vip" gives "C:\Proy.v2\Tema_vip.log").
QString positionLogPath(const QString& project) {
  const qsizetype slash = project.lastIndexOf(u'\\');
  QString name = project.mid(slash + 1);
  name.replace(u'.', u'_');
  return project.left(slash + 1) + name + QStringLiteral(".log");
}

struct Header {
  QByteArray text;
  qint64 start = 0;  // S; 0 when no NUL was found
  bool readOk = true;
};

// The own path up to its NUL. Stops early on cancel.
Header readHeader(ProjectFile& file, platform::Yielder& yielder) {
  vip::HeaderScan scan(file.length());
  Header h;
  h.readOk = file.forEach(vip::kHeaderOffset, scan.searchEnd(),
                          [&](const vip::Chunk& c) { return yielder.check() && scan.feed(c); });
  h.text = scan.text();
  h.start = scan.start();
  return h;
}

// E for the first end marker from offset `first`; 0 when none. The search
// yields but does not stop on cancel (only when the program quits).
qint64 findScanEnd(Program& program, ProjectFile& file, qint64 first, platform::Yielder& yielder, bool* readOk) {
  vip::MarkerSearch search(file.length(), first);
  *readOk = file.forEach(search.first(), search.searchEnd(), [&](const vip::Chunk& c) {
    yielder.check();
    return !program.operations.quitting && search.feed(c);
  });
  return search.scanEnd();
}

// Whether the bytes from offset `first` to the file's end name an audio path,
// as the scan would read one: a project without its end marker that does was
// cut short. Stops on cancel.
bool namesAudio(ProjectFile& file, qint64 first, platform::Yielder& yielder, bool* readOk) {
  bool found = false;
  vip::RegionScan scan(first, file.length() - 1, [&](QByteArrayView, qint64) {
    found = true;
    return false;
  });
  *readOk = file.forEach(scan.first(), scan.feedEnd(),
                         [&](const vip::Chunk& c) { return yielder.check() && scan.feed(c); });
  return found;
}

// Whether the own path's end or the end marker was looked for up to the last
// byte a reader may look at, not found, and the file goes on: what lies
// further is never read, so the project is not read to its end.
bool stoppedAtLimit(const ProjectFile& file, const ScanResult& r) {
  return file.longerThanRead() && (r.start == 0 || r.end == 0);
}

// The position log: one line per ":\" from position 97 to the file's
// length - 1, holding the drive letter's position.
void writePositionLog(Program& program, ProjectFile& file, const QString& project, platform::Yielder& yielder) {
  platform::TextFileWriter log;
  if (!log.create(positionLogPath(project))) return;
  ProgressBar& bar = program.form1.XP_ProgressBar1;
  bar.max = std::max<qint64>(file.length() - 1, 0);
  vip::RegionScan scan(vip::kHeaderOffset, file.length() - 2, [&](qint64 letterPosition) {
    if (!log.writeLine(platform::numberLine(letterPosition))) return false;
    bar.value = letterPosition;
    return yielder.check();
  });
  file.forEach(scan.first(), scan.feedEnd(),
               [&](const vip::Chunk& c) { return yielder.check() && scan.feed(c); });
  log.close();
}

}  // namespace

namespace {

// A project as the reader finds it on the host: its host path and its stamp
// (one look at it), when it is a normal file with bytes.
struct Found {
  QString host;
  platform::FileStamp stamp;
};

std::optional<Found> findProject(const QString& path) {
  auto host = platform::DriveMap::instance().toHost(path);
  if (!host) return std::nullopt;
  const auto stamp = platform::fileStampHost(*host);
  // Not a normal file (none, no regular file, or hidden), or empty.
  if (!stamp || stamp->size == 0 || host->mid(host->lastIndexOf(u'/') + 1).startsWith(u'.')) return std::nullopt;
  return Found{std::move(*host), *stamp};
}

ScanResult extraer(Program& program, const QString& path, const Found& found, ListBox& list, const QString& titulo,
                   bool test, bool moveBar);

}  // namespace

ScanResult ExtraerNombres_Archivos(Program& program, const QString& f, ListBox& list, const QString& titulo,
                                   bool test, bool moveBar) {
  if (!f.toLower().contains(u".vip")) return {};
  const QString path = projectPath(f);
  const auto found = findProject(path);
  if (!found) return {};
  return extraer(program, path, *found, list, titulo, test, moveBar);
}

namespace {

ScanResult extraer(Program& program, const QString& path, const Found& found, ListBox& list, const QString& titulo,
                   bool test, bool moveBar) {
  ScanResult result;
  auto file = ProjectFile::openHost(found.host);
  if (!file) {
    result.readFailed = true;
    return result;
  }

  Form1Model& form1 = program.form1;
  platform::Yielder yielder = program.yielder(1);

  const Header header = readHeader(*file, yielder);
  if (!header.readOk) {
    result.readFailed = true;
    return result;
  }
  result.start = qint32(header.start);
  form1.InicioNombres = result.start;
  if (result.start > 0) {
    bool readOk = true;
    result.end = qint32(findScanEnd(program, *file, result.start - 1, yielder, &readOk));
    if (!readOk) {
      result.end = 0;
      result.readFailed = true;
      form1.FinNombres = 0;
      return result;
    }
  }
  form1.FinNombres = result.end;
  ProgressBar spare;
  ProgressBar& bar = moveBar ? form1.XP_ProgressBar1 : spare;
  bar.min = 0;
  bar.max = result.end;

  if (form1.Actualizar) {
    writePositionLog(program, *file, path, yielder);
    return result;
  }
  if (stoppedAtLimit(*file, result)) {
    result.readFailed = true;
    return result;
  }
  if (!titulo.isEmpty()) list.addItem(titulo);
  if (result.end == 0) {
    if (result.start > 0) {
      bool readOk = true;
      result.damaged = namesAudio(*file, result.start - 1, yielder, &readOk);
      result.readFailed = !readOk;
    }
    return result;
  }

  vip::RegionScan scan(result.start - 1, result.end - 1, [&](QByteArrayView bytes, qint64 end) {
    result.found = true;
    if (!test) return false;
    list.addItem(platform::fromAnsi(bytes));
    ++form1.NumArchivos;
    bar.value = end + 1;
    return yielder.check();
  });
  if (!file->forEach(scan.first(), scan.feedEnd(),
                     [&](const vip::Chunk& c) { return yielder.check() && scan.feed(c); }))
    result.readFailed = true;
  return result;
}

}  // namespace

ScanResult readProjectPaths(Program& program, const QString& hostPath, QStringList& paths) {
  ScanResult result;
  auto file = ProjectFile::openHost(hostPath);
  if (!file) {
    result.readFailed = true;
    return result;
  }
  if (file->length() == 0) return result;
  platform::Yielder yielder = program.yielder(1);
  const Header header = readHeader(*file, yielder);
  result.start = qint32(header.start);
  if (!header.readOk || stoppedAtLimit(*file, result)) {
    result.readFailed = true;
    return result;
  }
  if (result.start == 0) return result;
  bool readOk = true;
  result.end = qint32(findScanEnd(program, *file, result.start - 1, yielder, &readOk));
  if (!readOk || stoppedAtLimit(*file, result)) {
    result.readFailed = true;
    return result;
  }
  if (result.end == 0) {
    result.damaged = namesAudio(*file, result.start - 1, yielder, &readOk);
    result.readFailed = !readOk;
    return result;
  }
  vip::RegionScan scan(result.start - 1, result.end - 1, [&](QByteArrayView bytes, qint64) {
    result.found = true;
    paths.append(platform::fromAnsi(bytes));
    return yielder.check();
  });
  if (!file->forEach(scan.first(), scan.feedEnd(),
                     [&](const vip::Chunk& c) { return yielder.check() && scan.feed(c); }))
    result.readFailed = true;
  return result;
}

namespace {
DecodeMemo*& currentMemo() {
  static DecodeMemo* memo = nullptr;
  return memo;
}
}  // namespace

DecodeMemo::DecodeMemo() : outer_(currentMemo()) { currentMemo() = this; }
DecodeMemo::~DecodeMemo() { currentMemo() = outer_; }
DecodeMemo* DecodeMemo::current() { return currentMemo(); }

const DecodeMemo::Read* DecodeMemo::find(const QString& path, const platform::FileStamp& now) const {
  const auto it = reads_.constFind(path);
  if (it == reads_.cend() || it->stamp != now) return nullptr;
  return &*it;
}

bool probarProyecto(Program& program, const QString& path) {
  ListBox scratch;
  DecodeMemo* memo = DecodeMemo::current();
  if (!memo) return ExtraerNombres_Archivos(program, path, scratch, {}, false, false).found;
  // The whole read, kept for the decode when the file stayed the same while
  // it was read and was read to its end.
  if (!path.toLower().contains(u".vip")) return false;
  // The look that finds the project is the stamp it is read under.
  const auto found = findProject(projectPath(path));
  if (!found) return false;
  const qint32 counted = program.form1.NumArchivos;
  const ScanResult r = extraer(program, projectPath(path), *found, scratch, {}, true, false);
  const auto after = platform::fileStampHost(found->host);
  program.form1.NumArchivos = counted;
  if (r.found && !r.readFailed && found->stamp == after && !program.form1.cancelar &&
      !program.operations.quitting && !program.form1.Actualizar)
    memo->keep(path, DecodeMemo::Read{*after, r, scratch.items()});
  return r.found;
}

QString LeerCabeceraVip(Program& program, const QString& archivo, qint32* start) {
  if (start) *start = 0;
  if (archivo.isEmpty()) return {};
  const auto size = platform::fileSize(archivo);
  if (!size || *size == 0) return {};
  auto file = ProjectFile::open(archivo, false);
  if (!file) return {};
  platform::Yielder yielder = program.yielder(1);
  const Header header = readHeader(*file, yielder);
  if (header.readOk) program.form1.InicioNombres = qint32(header.start);
  if (start) *start = qint32(header.start);
  return platform::fromAnsi(header.text);
}

qint32 BuscarListMdrl(Program& program, const QString& archivo, qint32 inicio) {
  const auto size = platform::fileSize(archivo);
  if (!size || *size == 0) return 0;
  auto file = ProjectFile::open(archivo, false);
  if (!file) return 0;
  platform::Yielder yielder = program.yielder(1);
  bool ok = true;
  const qint64 end = findScanEnd(program, *file, qint64(inicio) - 1, yielder, &ok);
  return ok ? qint32(end) : 0;
}

}  // namespace bw::analysis

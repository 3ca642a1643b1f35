#include "deletion.h"

#include "analysis/matching.h"
#include "cleanup/deletionlog.h"
#include "model/bacupmodel.h"
#include "platform/codepage.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "platform/winpath.h"
#include "platform/pathhelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bw::cleanup {
namespace {

using platform::DriveMap;

// The five audio types the backup-and-delete run deletes and logs, by the
// last four characters of the line in lower case.
bool audioBorrable(const QString& path) {
  const QString tail = path.right(4).toLower();
  return tail == u".wav" || tail == u".aif" || tail == u".mp3" || tail == u".ogg" || tail == u"flac";
}

QString canonicalFolder(const QString& windowsFolder) {
  const auto host = DriveMap::instance().toHost(windowsFolder);
  if (!host) return {};
  return QFileInfo(*host).canonicalFilePath();
}

bool inside(const QString& path, const QString& folder) {
  return !folder.isEmpty() && (path == folder || path.startsWith(folder == u"/" ? folder : folder + u'/'));
}

// Checks the backup folder before anything is touched. Empty when it can be
// made; sets `existe` when it is already there.
QString checkBackupFolder(const QString& carpeta, const QStringList& proyectos, bool& existe) {
  using namespace bacuptext;
  existe = false;
  if (carpeta.isEmpty()) return QString::fromUtf16(kSinRuta);
  const bool drivePath = carpeta.size() >= 3 && carpeta[1] == u':' && carpeta[2] == u'\\' &&
                         carpeta[0].toUpper() >= u'A' && carpeta[0].toUpper() <= u'Z';
  QStringList parts = carpeta.mid(3).split(u'\\', Qt::SkipEmptyParts);
  const bool dots = parts.contains(QStringLiteral(".")) || parts.contains(QStringLiteral(".."));
  if (!drivePath || dots || parts.isEmpty() || !platform::toAnsi(carpeta) || !platform::parseWindowsPath(carpeta))
    return QString::fromUtf16(kRutaNoValida) + carpeta;
  if (!DriveMap::instance().drive(carpeta[0])) return QString::fromUtf16(kSinUnidad) + carpeta;
  const auto host = DriveMap::instance().toHost(carpeta);
  if (!host) return QString::fromUtf16(kSinUnidad) + carpeta;
  struct stat st;
  if (::lstat(QFile::encodeName(*host).constData(), &st) == 0) {
    existe = true;
    return {};
  }
  const QFileInfo info(*host);
  const QString parent = QFileInfo(info.path()).canonicalFilePath();
  if (parent.isEmpty() || !QFileInfo(parent).isDir()) {
    parts.removeLast();
    return QString::fromUtf16(kSinCarpetaPadre) + platform::joinWindowsPath(carpeta[0].toUpper(), parts);
  }
  const QString full = (parent == u"/" ? QString() : parent) + u'/' + info.fileName();
  for (const QString& p : proyectos)
    if (inside(full, canonicalFolder(p))) return QString::fromUtf16(kDentroDeProyectos) + carpeta;
  return {};
}

QString hostOf(const QString& windowsPath) { return DriveMap::instance().toHost(windowsPath).value_or(QString()); }

RunFileSystem& realFileSystem() {
  static RunFileSystem fs;
  return fs;
}

// The file's path still leads to the host file the analysis saw, unchanged.
bool esElVisto(const FileStep& f) {
  return !f.identidad || platform::fileIdentity(f.path) == f.identidad;
}

}  // namespace

bool RunFileSystem::makeFolder(const QString& hostPath) {
  return ::mkdir(QFile::encodeName(hostPath).constData(), 0777) == 0;
}

bool RunFileSystem::syncFolder(const QString& hostPath) { return platform::syncFolder(hostPath); }

bool RunFileSystem::removeFile(const QString& hostPath) { return ::unlink(QFile::encodeName(hostPath).constData()) == 0; }

Motivo deletable(const QString& windowsPath) {
  const QString host = hostOf(windowsPath);
  if (host.isEmpty() || !platform::normalFileExistsHost(host)) return Motivo::NoExiste;
  struct stat st;
  if (::stat(QFile::encodeName(host).constData(), &st) != 0) return Motivo::NoExiste;
  if (!(st.st_mode & S_IWUSR)) return Motivo::SoloLectura;
  const QString folder = QFileInfo(host).path();
  if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0) return Motivo::SoloLectura;
  return Motivo::Ninguno;
}

QString motivoTexto(Motivo m) {
  using namespace bacuptext;
  const char16_t* t = nullptr;
  switch (m) {
    case Motivo::Ninguno: return {};
    case Motivo::NoAudio: t = kMotivoSoloCopiado; break;
    case Motivo::Repetido: t = kMotivoRepetido; break;
    case Motivo::NoExiste: t = kMotivoNoExiste; break;
    case Motivo::FueraDeCodigo: t = kMotivoFueraDeCodigo; break;
    case Motivo::SoloLectura: t = kMotivoSoloLectura; break;
    case Motivo::NombreOcupado: t = kMotivoNombreOcupado; break;
    case Motivo::NoAsociado: t = kMotivoNoAsociado; break;
    case Motivo::CopiaFallida: t = kMotivoCopiaFallida; break;
    case Motivo::RegistroFallido: t = kMotivoRegistroFallido; break;
    case Motivo::BorradoFallido: t = kMotivoBorradoFallido; break;
    case Motivo::Cambiado: t = kMotivoCambiado; break;
  }
  return t ? QString::fromUtf16(t) : QString();
}

QString problemaTexto(const FileStep& p) {
  using namespace bacuptext;
  const bool sinCopia = !p.ticked || (p.motivo == Motivo::CopiaFallida && !p.borrar);
  return QString::fromUtf16(sinCopia ? kSinCopia : kNoBorrado) + motivoTexto(p.motivo) +
         QString::fromUtf16(kNoBorradoFin) + p.path;
}

namespace {

// The backup part of a plan: the folder checked, then made with its log
// (with the two header lines when files are deleted). False when the plan
// stops here: the folder exists already, or cannot be made.
bool planBackup(const DeletionRequest& r, DeletionPlan& plan) {
  bool existe = false;
  plan.rechazo = checkBackupFolder(r.carpeta, r.carpetasProyecto, existe);
  if (existe) {
    plan.carpetaExiste = true;
    return false;
  }
  if (!plan.rechazo.isEmpty()) return false;
  plan.carpeta = r.carpeta;
  plan.crearCarpeta = plan.crearLog = true;
  plan.cabecera = r.borrar;
  plan.mensajeFinal = r.borrar;
  return true;
}

// The side files: the analysis's own list, its types only.
QList<FileStep> planSideFiles(const QList<SideFile>& lista) {
  QList<FileStep> steps;
  for (const SideFile& a : lista) {
    FileStep s{a.path, true};
    s.identidad = a.identidad;
    if (!analysis::esAsociado(a.path)) s.motivo = Motivo::NoAsociado;
    else if (!platform::normalFileExists(a.path)) s.motivo = Motivo::NoExiste;
    else s.borrar = true;
    steps.append(s);
  }
  return steps;
}

// A simulated run copies and deletes nothing; with the backup on, the log
// still lists every ticked, existing file of the five audio types.
QList<FileStep> planSimulated(const DeletionRequest& r) {
  QList<FileStep> steps;
  if (r.backup)
    for (const DeletionLine& l : r.lines)
      if (l.ticked && audioBorrable(l.path) && platform::normalFileExists(l.path))
        steps.append(FileStep{l.path, true, false, true, false, Motivo::Ninguno});
  return steps;
}

// Plans the listed files one by one, in execution order: each path once, and
// each name once in the flat backup folder (the log's name is taken).
class FilePlanner {
 public:
  explicit FilePlanner(bool backup) : backup_(backup) {
    nameTaken_.insert(platform::foldCase(QString::fromUtf16(kLogName)));
  }

  // What becomes of one line: copied (with the backup on), logged and
  // deleted, or kept with why.
  FileStep plan(const DeletionLine& l) {
    FileStep s{l.path, l.ticked};
    s.identidad = l.identidad;
    const QString key = platform::foldCase(l.path);
    if (seen_.contains(key)) return kept(s, Motivo::Repetido);
    seen_.insert(key);
    if (!platform::normalFileExists(l.path)) return kept(s, Motivo::NoExiste);
    if (backup_) {
      const QString name = platform::foldCase(platform::Obtener_Nombre_Archivo(l.path));
      if (name.isEmpty() || nameTaken_.contains(name)) return kept(s, Motivo::NombreOcupado);
      nameTaken_.insert(name);
      s.copiar = true;
      if (!l.ticked) return s;
      if (!audioBorrable(l.path)) return kept(s, Motivo::NoAudio);
    }
    if (!platform::toAnsi(l.path)) return kept(s, Motivo::FueraDeCodigo);
    if (const Motivo m = deletable(l.path); m != Motivo::Ninguno) return kept(s, m);
    s.registrar = backup_;
    s.borrar = true;
    return s;
  }

 private:
  static FileStep kept(FileStep s, Motivo m) {
    s.motivo = m;
    return s;
  }

  bool backup_;
  QSet<QString> seen_;       // folded paths already planned
  QSet<QString> nameTaken_;  // folded names claimed in the backup folder
};

}  // namespace

DeletionPlan planDeletion(const DeletionRequest& r) {
  DeletionPlan plan;
  if (r.backup && !planBackup(r, plan)) return plan;
  if (r.asociados && !r.simular) plan.asociados = planSideFiles(r.listaAsociados);
  if (!r.borrar) return plan;
  if (r.simular) {
    plan.files = planSimulated(r);
    return plan;
  }
  // The ticked lines in list order, then (with the backup on) the unticked
  // ones that are copied or whose copy cannot be made: ticked files claim
  // their names in the backup first.
  FilePlanner planner(r.backup);
  for (const DeletionLine& l : r.lines)
    if (l.ticked) plan.files.append(planner.plan(l));
  if (r.backup)
    for (const DeletionLine& l : r.lines)
      if (!l.ticked) {
        FileStep s = planner.plan(l);
        if (s.copiar || s.motivo == Motivo::NoExiste || s.motivo == Motivo::NombreOcupado) plan.files.append(s);
      }
  return plan;
}

namespace {

// One run of a deletion plan: its backup folder and log, and the outcome it
// builds as it goes.
class DeletionRun {
 public:
  DeletionRun(const DeletionPlan& plan, FileCopier& copier, RunFileSystem& fs,
              const std::function<void(int, int)>& progress)
      : plan_(plan), copier_(copier), fs_(fs), progress_(progress),
        total_(int(plan.asociados.size() + plan.files.size())) {}

  // The folder and the log come first, each on the disk: any failure stops
  // the run before anything is deleted (what was made is taken away again),
  // and a power cut cannot take the folder away from deletions that survive
  // it. False, with the outcome's refusal set, when the run must stop.
  bool prepareBackup(const QDateTime& now) {
    using namespace bacuptext;
    if (!plan_.crearCarpeta) return true;
    folderHost_ = hostOf(plan_.carpeta);
    if (folderHost_.isEmpty() || !fs_.makeFolder(folderHost_)) {
      out_.rechazo = QString::fromUtf16(kNoSeCreaCarpeta) + plan_.carpeta;
      return false;
    }
    const QString logHost = folderHost_ + u'/' + QString::fromUtf16(kLogName);
    const auto undo = [&](const QString& why) {
      log_.close();
      QFile::remove(logHost);
      QDir().rmdir(folderHost_);
      out_.rechazo = why;
      return false;
    };
    if (!fs_.syncFolder(QFileInfo(folderHost_).path())) return undo(QString::fromUtf16(kNoSeCreaCarpeta) + plan_.carpeta);
    if (!log_.create(logHost)) return undo(QString::fromUtf16(kNoSeCreaLog) + log_.error());
    if (plan_.cabecera && (!log_.writeLine(logHeaderLine(now)) || !log_.writeLine(logDashLine())))
      return undo(QString::fromUtf16(kNoSeCreaLog) + log_.error());
    if (!fs_.syncFolder(folderHost_)) return undo(QString::fromUtf16(kNoSeCreaLog) + plan_.carpeta);
    return true;
  }

  // A side file that is no longer the one the analysis saw, or that cannot
  // be deleted, is kept and reported, as a listed file is; one that is gone
  // already needs nothing.
  void deleteSideFiles() {
    for (const FileStep& a : plan_.asociados) {
      if (a.borrar) {
        switch (const Motivo m = deletable(a.path)) {
          case Motivo::Ninguno:
            if (!esElVisto(a)) problem(a, Motivo::Cambiado, true);
            else if (fs_.removeFile(hostOf(a.path))) ++out_.asociadosBorrados;
            else problem(a, Motivo::BorradoFallido, true);
            break;
          case Motivo::SoloLectura: problem(a, m, false); break;
          default: break;
        }
      }
      stepDone();
    }
  }

  // Every listed file, in the plan's order.
  void runFiles() {
    for (const FileStep& f : plan_.files) {
      runFile(f);
      stepDone();
    }
  }

  // Closes the log, noting a last line the disk took only in part and that
  // could not be cut off again.
  DeletionOutcome finish() {
    if (log_.lastLineCut()) out_.registroCortado = plan_.carpeta + u'\\' + QString::fromUtf16(kLogName);
    log_.close();
    return out_;
  }

  DeletionOutcome outcome() const { return out_; }

 private:
  // One listed file: a file that is no longer the one the analysis saw is
  // neither copied nor deleted; else its backup copy, then either kept as
  // planned or deleted.
  void runFile(const FileStep& f) {
    if ((f.copiar || f.borrar) && !esElVisto(f)) {
      problem(f, Motivo::Cambiado, true);
      return;
    }
    const bool copied = f.copiar && copyToBackup(f);
    if (!f.borrar) keepAsPlanned(f, copied);
    else if (!f.copiar || copied) deleteBackedUp(f);
  }

  // Every listed file is copied, ticked or not, and the copy compared with
  // its file; a copy that is missing from the backup is reported with it.
  bool copyToBackup(const FileStep& f) {
    const QString target = plan_.carpeta + u'\\' + platform::Obtener_Nombre_Archivo(f.path);
    const QString error = copier_.copy(f.path, target, false);
    const bool copied = error.isEmpty() && analysis::ComparaFiles(f.path, target);
    if (!copied) problem(f, Motivo::CopiaFallida, true);
    return copied;
  }

  // A file the plan keeps: a ticked file kept for a reason is reported, and
  // so is an unticked one whose copy could not even be tried. A simulated
  // run still logs its line.
  void keepAsPlanned(const FileStep& f, bool copied) {
    if (f.ticked) {
      switch (f.motivo) {
        case Motivo::NoExiste: problem(f, f.motivo, true); break;
        case Motivo::FueraDeCodigo:
        case Motivo::SoloLectura:
        case Motivo::NombreOcupado: problem(f, f.motivo, false); break;
        // Copied into the backup and kept: the run deletes only its five types.
        case Motivo::NoAudio:
          if (copied) problem(f, f.motivo, false);
          break;
        default: break;
      }
    } else if (f.motivo == Motivo::NoExiste || f.motivo == Motivo::NombreOcupado) {
      problem(f, f.motivo, true);
    }
    if (f.registrar && (!logOk_ || !log_.writeLine(f.path))) logOk_ = false;
  }

  // A file to delete whose copy (when it has one) is verified, in this
  // order: the copy on the disk, the file checked deletable and still the one
  // the analysis saw, its log line on the disk, the deletion.
  void deleteBackedUp(const FileStep& f) {
    // A copier that syncs the folder itself has done so.
    if (f.copiar && !copier_.syncsTargetFolder() && !fs_.syncFolder(folderHost_)) {
      problem(f, Motivo::CopiaFallida, true);
      return;
    }
    const Motivo m = deletable(f.path);
    if (m != Motivo::Ninguno) {
      problem(f, m, m == Motivo::NoExiste);
      return;
    }
    if (!esElVisto(f)) {
      problem(f, Motivo::Cambiado, true);
      return;
    }
    if (f.registrar && (!logOk_ || !log_.writeLine(f.path))) {
      logOk_ = false;
      problem(f, Motivo::RegistroFallido, true);
      return;
    }
    if (fs_.removeFile(hostOf(f.path))) ++out_.borrados;
    else problem(f, Motivo::BorradoFallido, true);
  }

  // Reports a file: `failed` counts it as failed, else as kept.
  void problem(FileStep s, Motivo m, bool failed) {
    s.motivo = m;
    out_.problemas.append(s);
    (failed ? out_.fallidos : out_.conservados) += 1;
  }

  void stepDone() {
    if (progress_) progress_(++done_, total_);
  }

  const DeletionPlan& plan_;
  FileCopier& copier_;
  RunFileSystem& fs_;
  const std::function<void(int, int)>& progress_;
  const int total_;
  int done_ = 0;
  DeletionOutcome out_;
  LogWriter log_;
  QString folderHost_;  // the backup folder's host path, when the run makes one
  bool logOk_ = true;   // every log line so far was written
};

}  // namespace

DeletionOutcome runDeletion(const DeletionPlan& plan, FileCopier& copier, const QDateTime& now,
                            const std::function<void(int, int)>& progress, RunFileSystem* fileSystem) {
  if (!plan.rechazo.isEmpty() || plan.carpetaExiste) {
    DeletionOutcome refused;
    refused.rechazo = plan.rechazo;
    return refused;
  }
  DeletionRun run(plan, copier, fileSystem ? *fileSystem : realFileSystem(), progress);
  if (!run.prepareBackup(now)) return run.outcome();
  run.deleteSideFiles();
  run.runFiles();
  return run.finish();
}

}  // namespace bw::cleanup

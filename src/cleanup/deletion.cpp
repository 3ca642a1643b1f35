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

DeletionPlan planDeletion(const DeletionRequest& r) {
  DeletionPlan plan;

  if (r.backup) {
    bool existe = false;
    plan.rechazo = checkBackupFolder(r.carpeta, r.carpetasProyecto, existe);
    if (existe) {
      plan.carpetaExiste = true;
      return plan;
    }
    if (!plan.rechazo.isEmpty()) return plan;
    plan.carpeta = r.carpeta;
    plan.crearCarpeta = plan.crearLog = true;
    plan.cabecera = r.borrar;
    plan.mensajeFinal = r.borrar;
  }

  // The side files: the analysis's own list, its types only.
  if (r.asociados && !r.simular) {
    for (const SideFile& a : r.listaAsociados) {
      FileStep s{a.path, true};
      s.identidad = a.identidad;
      if (!analysis::esAsociado(a.path)) s.motivo = Motivo::NoAsociado;
      else if (!platform::normalFileExists(a.path)) s.motivo = Motivo::NoExiste;
      else s.borrar = true;
      plan.asociados.append(s);
    }
  }

  if (!r.borrar) return plan;

  if (r.simular) {
    // Nothing is copied or deleted; with the backup on, the log still lists
    // every ticked, existing file of the five audio types.
    if (r.backup)
      for (const DeletionLine& l : r.lines)
        if (l.ticked && audioBorrable(l.path) && platform::normalFileExists(l.path))
          plan.files.append(FileStep{l.path, true, false, true, false, Motivo::Ninguno});
    return plan;
  }

  QSet<QString> seen;       // folded paths already planned
  QSet<QString> nameTaken;  // folded names claimed in the backup folder
  nameTaken.insert(platform::foldCase(QString::fromUtf16(kLogName)));
  const auto planOne = [&](const DeletionLine& l) {
    FileStep s{l.path, l.ticked};
    s.identidad = l.identidad;
    const QString key = platform::foldCase(l.path);
    if (seen.contains(key)) {
      s.motivo = Motivo::Repetido;
      return s;
    }
    seen.insert(key);
    if (!platform::normalFileExists(l.path)) {
      s.motivo = Motivo::NoExiste;
      return s;
    }
    if (r.backup) {
      const QString name = platform::foldCase(platform::Obtener_Nombre_Archivo(l.path));
      if (name.isEmpty() || nameTaken.contains(name)) {
        s.motivo = Motivo::NombreOcupado;
        return s;
      }
      nameTaken.insert(name);
      s.copiar = true;
      if (!l.ticked) return s;
      if (!audioBorrable(l.path)) {
        s.motivo = Motivo::NoAudio;
        return s;
      }
    }
    if (!platform::toAnsi(l.path)) {
      s.motivo = Motivo::FueraDeCodigo;
      return s;
    }
    const Motivo m = deletable(l.path);
    if (m != Motivo::Ninguno) {
      s.motivo = m;
      return s;
    }
    s.registrar = r.backup;
    s.borrar = true;
    return s;
  };
  for (const DeletionLine& l : r.lines)
    if (l.ticked) plan.files.append(planOne(l));
  if (r.backup)
    for (const DeletionLine& l : r.lines)
      if (!l.ticked) {
        FileStep s = planOne(l);
        if (s.copiar || s.motivo == Motivo::NoExiste || s.motivo == Motivo::NombreOcupado) plan.files.append(s);
      }
  return plan;
}

DeletionOutcome runDeletion(const DeletionPlan& plan, FileCopier& copier, const QDateTime& now,
                            const std::function<void(int, int)>& progress, RunFileSystem* fileSystem) {
  using namespace bacuptext;
  RunFileSystem& fs = fileSystem ? *fileSystem : realFileSystem();
  DeletionOutcome out;
  if (!plan.rechazo.isEmpty() || plan.carpetaExiste) {
    out.rechazo = plan.rechazo;
    return out;
  }

  // The folder and the log come first, each on the disk: any failure stops
  // the run before anything is deleted, and a power cut cannot take the
  // folder away from deletions that survive it.
  LogWriter log;
  QString folderHost;
  if (plan.crearCarpeta) {
    folderHost = hostOf(plan.carpeta);
    if (folderHost.isEmpty() || !fs.makeFolder(folderHost)) {
      out.rechazo = QString::fromUtf16(kNoSeCreaCarpeta) + plan.carpeta;
      return out;
    }
    const QString logHost = folderHost + u'/' + QString::fromUtf16(kLogName);
    const auto undo = [&](const QString& why) {
      log.close();
      QFile::remove(logHost);
      QDir().rmdir(folderHost);
      out.rechazo = why;
      return out;
    };
    if (!fs.syncFolder(QFileInfo(folderHost).path())) return undo(QString::fromUtf16(kNoSeCreaCarpeta) + plan.carpeta);
    if (!log.create(logHost)) return undo(QString::fromUtf16(kNoSeCreaLog) + log.error());
    if (plan.cabecera && (!log.writeLine(logHeaderLine(now)) || !log.writeLine(logDashLine())))
      return undo(QString::fromUtf16(kNoSeCreaLog) + log.error());
    if (!fs.syncFolder(folderHost)) return undo(QString::fromUtf16(kNoSeCreaLog) + plan.carpeta);
  }

  const int total = int(plan.asociados.size() + plan.files.size());
  int done = 0;
  const auto step = [&] {
    if (progress) progress(++done, total);
  };

  const auto problem = [&](FileStep s, Motivo m, bool failed) {
    s.motivo = m;
    out.problemas.append(s);
    (failed ? out.fallidos : out.conservados) += 1;
  };

  // A side file that is no longer the one the analysis saw, or that cannot
  // be deleted, is kept and reported, as a listed file is; one that is gone
  // already needs nothing.
  for (const FileStep& a : plan.asociados) {
    if (a.borrar) {
      switch (const Motivo m = deletable(a.path)) {
        case Motivo::Ninguno:
          if (!esElVisto(a)) problem(a, Motivo::Cambiado, true);
          else if (fs.removeFile(hostOf(a.path))) ++out.asociadosBorrados;
          else problem(a, Motivo::BorradoFallido, true);
          break;
        case Motivo::SoloLectura: problem(a, m, false); break;
        default: break;
      }
    }
    step();
  }

  bool logOk = true;
  const auto runOne = [&](const FileStep& f) {
    // A file that is no longer the one the analysis saw is neither copied
    // nor deleted, and is reported.
    if ((f.copiar || f.borrar) && !esElVisto(f)) {
      problem(f, Motivo::Cambiado, true);
      return;
    }
    // Every listed file is copied, ticked or not; a copy that is missing
    // from the backup is reported with its file.
    bool copied = false;
    if (f.copiar) {
      const QString target = plan.carpeta + u'\\' + platform::Obtener_Nombre_Archivo(f.path);
      const QString error = copier.copy(f.path, target, false);
      copied = error.isEmpty() && analysis::ComparaFiles(f.path, target);
      if (!copied) problem(f, Motivo::CopiaFallida, true);
    }
    if (!f.borrar) {
      // Kept as planned; a ticked file kept for a reason is reported, and so
      // is an unticked one whose copy could not even be tried.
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
      if (f.registrar && (!logOk || !log.writeLine(f.path))) logOk = false;  // a simulated run's line
      return;
    }
    if (f.copiar && !copied) return;
    // The copy is on the disk before its original can go (a copier that
    // syncs the folder itself has done so).
    if (f.copiar && !copier.syncsTargetFolder() && !fs.syncFolder(folderHost)) {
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
    if (f.registrar && (!logOk || !log.writeLine(f.path))) {
      logOk = false;
      problem(f, Motivo::RegistroFallido, true);
      return;
    }
    if (fs.removeFile(hostOf(f.path))) ++out.borrados;
    else problem(f, Motivo::BorradoFallido, true);
  };
  for (const FileStep& f : plan.files) {
    runOne(f);
    step();
  }
  // A line the disk took only in part, and that could not be cut off again.
  if (log.lastLineCut()) out.registroCortado = plan.carpeta + u'\\' + QString::fromUtf16(kLogName);
  log.close();
  return out;
}

}  // namespace bw::cleanup

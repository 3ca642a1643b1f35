#pragma once
// The deletion run, without widgets: first a plan of what will be copied,
// logged, deleted and refused (and why), then its execution.
//
// With the backup on, each ticked file goes through, in this order: its copy
// in the backup folder made and verified (same size and bytes), the file
// checked deletable, its log line written and flushed to the disk, the file
// deleted. A crash can leave a log line naming a file that still exists, never
// a deleted file that no line names.
#include "cleanup/copier.h"
#include "platform/fileops.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace bw::cleanup {

struct DeletionLine {
  QString path;
  bool ticked = false;
  // The host file as the analysis saw it: when given, the run copies and
  // deletes the file only while its path still leads to that very file.
  std::optional<platform::FileIdentity> identidad = std::nullopt;
};

// A side file of the analysis, with its host file as the analysis saw it
// (when given, it is deleted only while its path still leads to that file).
struct SideFile {
  QString path;
  std::optional<platform::FileIdentity> identidad = std::nullopt;
};

struct DeletionRequest {
  bool borrar = false;     // `CheckBorrar`: delete the ticked files
  bool backup = false;     // `CheckBackup`: backup folder, copies and log
  bool asociados = false;  // `CheckBorraAsociados`: delete the side files first
  bool simular = false;    // `CheckBorrado`: copy and delete nothing
  QString carpeta;         // the backup folder (Windows path) when `backup`
  QList<DeletionLine> lines;   // the to-delete list with its ticks, in order
  QList<SideFile> listaAsociados;  // the side files of the analysis
  QStringList carpetasProyecto;  // the scanned project folders (Windows)
};

enum class Motivo {
  Ninguno,
  NoAudio,          // copied only: the run deletes and logs the five audio types (a ticked ".wma" or ".m4a")
  Repetido,         // the same file as an earlier line
  NoExiste,         // vanished since the analysis
  FueraDeCodigo,    // the code page cannot hold its path: it could be neither logged nor restored
  SoloLectura,      // read-only (or in a folder that cannot be written)
  NombreOcupado,    // its name is taken in the flat backup folder by another file
  NoAsociado,       // not one of the side-file types
  CopiaFallida,     // the backup copy failed or differs from the file
  RegistroFallido,  // its log line could not be written
  BorradoFallido,   // the deletion itself failed
  Cambiado,         // not the file the analysis saw (replaced or changed since)
};

struct FileStep {
  QString path;
  bool ticked = false;
  bool copiar = false;
  bool registrar = false;
  bool borrar = false;
  Motivo motivo = Motivo::Ninguno;
  std::optional<platform::FileIdentity> identidad = std::nullopt;  // as in its line
};

struct DeletionPlan {
  // Non-empty: the run is refused with this message and nothing is done.
  QString rechazo;
  // The backup folder already exists (the run's own stop, with its own text).
  bool carpetaExiste = false;
  QString carpeta;  // backup folder (Windows), when one is made
  bool crearCarpeta = false;
  bool crearLog = false;
  bool cabecera = false;  // the log gets its two header lines
  QList<FileStep> asociados;  // the side files, in list order (all ticked)
  // List 4's files in execution order: the ticked lines in list order, then
  // the unticked ones (ticked files claim their names in the backup first).
  // An unticked line whose copy cannot be made (vanished, name taken) is
  // here too, to be reported.
  QList<FileStep> files;
  bool mensajeFinal = false;  // backup and delete: the closing label
};

DeletionPlan planDeletion(const DeletionRequest& request);

struct DeletionOutcome {
  QString rechazo;  // preparing the folder or the log failed: nothing was done
  int borrados = 0;
  int conservados = 0;  // ticked files kept for a reason (read-only, name taken...)
  int fallidos = 0;     // vanished files, failed copies (of any listed file), log lines or deletions
  int asociadosBorrados = 0;
  // Every refused or failed ticked file, and every listed file whose backup
  // copy is missing, with why (a file can be here twice: kept read-only, and
  // its copy failed); a side file that is no longer the one the analysis saw
  // is here too.
  QList<FileStep> problemas;
  // The log (Windows path) when its last line was written only in part and
  // could not be cut off again; empty otherwise.
  QString registroCortado;
  bool todoHecho() const {
    return rechazo.isEmpty() && conservados == 0 && fallidos == 0 && registroCortado.isEmpty();
  }
};

// The run's own changes to folders and files (host paths), one call each. A
// seam for tests: it stands in for the host's mkdir, folder sync and unlink,
// so a test sees their order and can make one fail; the run uses the real
// calls when none is given.
class RunFileSystem {
 public:
  virtual ~RunFileSystem() = default;
  virtual bool makeFolder(const QString& hostPath);
  // Puts the folder's entries (a new subfolder, a new file, a rename) on the disk.
  virtual bool syncFolder(const QString& hostPath);
  virtual bool removeFile(const QString& hostPath);
};

// Carries out a plan. `progress(done, total)` is called after every file. The
// new backup folder's entry is on the disk (its parent synced) before anything
// is deleted.
DeletionOutcome runDeletion(const DeletionPlan& plan, FileCopier& copier, const QDateTime& now,
                            const std::function<void(int, int)>& progress = {}, RunFileSystem* fileSystem = nullptr);

// The file may be deleted now: a normal file, writable, in a writable folder.
Motivo deletable(const QString& windowsPath);

// A short Spanish word for why a file was kept.
QString motivoTexto(Motivo motivo);

// One line of the run's report for a file of `DeletionOutcome::problemas`:
// "No borrado (why): path" for a file to delete that was kept, "Sin copia
// (why): path" for a file whose backup copy is missing.
QString problemaTexto(const FileStep& problema);

}  // namespace bw::cleanup

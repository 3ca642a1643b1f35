#pragma once
// The reader of ".vip" projects: it finds the audio files a project uses by
// scanning the project's bytes for drive paths that end in an audio
// extension, between the recorded own path and the "LISTmdrl" end marker.
//
// Positions count from 1, as in the project file's layout:
//   1..96           not read
//   97..NUL         the project's recorded own path (Windows-1252)
//   S = NUL + 1     scan start
//   p               the first "LIST" at or after S with "mdrl" at p+8
//   E = p - 5       scan end
#include "model/program.h"
#include "platform/fileops.h"

#include <QByteArrayView>
#include <QString>

namespace bw::analysis {

class ProjectFile;

struct ScanResult {
  bool found = false;  // at least one audio path recognised
  qint32 start = 0;    // S of this read (0 = none)
  qint32 end = 0;      // E of this read (0 = no end marker)
  // The file was there but could not be read to the end: it could not be
  // opened, a block read failed, it shrank or grew while it was read, or it
  // is longer than the reader reads (the 32-bit position range) and its own
  // path's end or its end marker was not found before that limit. What
  // was found before the failure stays, but it is not the whole project.
  bool readFailed = false;
  // Cut short: no end marker, yet drive paths with audio extensions in the
  // bytes after the own path (a truncated copy, a failed save). Such a
  // project may have named more files after the cut: nothing it names is
  // known. `found` stays false, as for a project without audio paths.
  bool damaged = false;
};

// The scan. `f` is a project's full path or a project-list line
// ("3 --> C:\Proy\Tema.vip"). With `test` true every recognised path is added
// to `list` (in file order, each occurrence) and NumArchivos grows; with
// `test` false the scan only answers whether there is one and adds no path.
// `titulo`, when not empty, is added to `list` first, once the file is known
// to be a readable project, in both modes. While form1.Actualizar is set the
// scan instead writes the position log beside the project (its file name with
// every "." as "_", and ".log"): the position of the drive letter of every
// ":\" from position 97 on, one per line; nothing is added to `list` and the
// answer is false.
//
// The read yields by time through the program's pump and stops at the next
// poll once form1.cancelar is set; the paths listed so far stay.
//
// S and E are stored in form1.InicioNombres / FinNombres as well; the ones
// returned belong to this read even when another read ran during a yield.
// A project with no NUL after its own path, or no end marker, has no scan
// region: false. One without the end marker is looked through once more to
// its end for audio paths, which tell that it was cut short (`damaged`); a
// MIDI project names none.
//
// `moveBar` false leaves the progress bar alone, for callers whose bar counts
// something else (the decode of all projects counts projects).
ScanResult ExtraerNombres_Archivos(Program& program, const QString& f, ListBox& list,
                                   const QString& titulo = {}, bool test = false, bool moveBar = true);

// The scan of a project file met by a folder walk, by its host path (hidden
// names too): every recognised path is appended to `paths`, nothing else in
// the program changes. Yields and stops on cancel like the scan above.
ScanResult readProjectPaths(Program& program, const QString& hostPath, QStringList& paths);

// The reads of a project listing, kept for the decode that follows it, so a
// listed project is read once: while a memo is in scope, the project probe
// of the listing reads the whole project and keeps its paths, and the decode
// of list 2 takes them instead of reading the file again, provided the file's
// size and modification time are still those it had when it was read.
class DecodeMemo {
 public:
  DecodeMemo();
  ~DecodeMemo();
  DecodeMemo(const DecodeMemo&) = delete;
  DecodeMemo& operator=(const DecodeMemo&) = delete;

  struct Read {
    platform::FileStamp stamp;
    ScanResult result;
    QStringList paths;
  };
  // The memo in scope; nullptr when none.
  static DecodeMemo* current();
  void keep(const QString& path, Read read) { reads_.insert(path, std::move(read)); }
  // The read of `path`, when the file is unchanged since; nullptr otherwise.
  const Read* find(const QString& path, const platform::FileStamp& now) const;

 private:
  QHash<QString, Read> reads_;
  DecodeMemo* outer_;
};

// The project probe of the listing (`Valido`'s reader call): true when the
// project names an audio path. With a memo in scope it reads the whole
// project and keeps the read.
bool probarProyecto(Program& program, const QString& path);

// The header read: the recorded own path; `start` receives S (0 when no NUL
// was found), which is stored in form1.InicioNombres too.
QString LeerCabeceraVip(Program& program, const QString& archivo, qint32* start = nullptr);

// The end-marker search: E for the first "LISTmdrl" marker at or after
// position `inicio`, 0 when there is none. It yields but does not stop on a
// cancel.
qint32 BuscarListMdrl(Program& program, const QString& archivo, qint32 inicio);
// The same search over bytes already in memory.
qint32 BuscarListMdrl(QByteArrayView data, qint32 inicio);

}  // namespace bw::analysis

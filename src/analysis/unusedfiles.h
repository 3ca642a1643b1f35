#pragma once
// The disk scan of the project folders and list 4 (`ListBorrar`): the audio
// files that no project uses.
#include "analysis/filecache.h"
#include "analysis/matching.h"
#include "analysis/result.h"
#include "model/program.h"
#include "platform/dirwalk.h"

namespace bw::analysis {

// The 19 patterns of the disk scan, in their order.
const QStringList& patronesDisco();

// The project folder of a project line (final "\" kept); empty when the line
// has no ":" or the project file does not exist.
QString carpetaProyecto(const QString& line);

// `ListarArchivosCarpetas`: for each project folder of `result.projects`
// (first named first; repeats ignoring case dropped), for each pattern in
// order, every matching file of the folder tree, into `result.scan`; every
// project file met on the way into `result.projectFiles` (their host paths
// into `projectHosts`), with those the walk does not show: names without a
// Windows form (by host path) and what lies below linked folders (each
// folder once). Folders there that cannot be listed go to
// `result.unreadableFolders`. Seeds `files` with what the walk saw. Each folder is
// listed once, however the project folders nest; `firstOf` receives, per
// scanned file, the index of its first occurrence when it is a repeat (a
// file under two nested project folders), else -1. `protectionFolders`
// (Windows paths): folders whose trees are not scanned but whose project
// files, the hidden ones included, go to `result.projectFiles` the same way.
// Yields by time; false when stopped (cancel or quit).
bool ListarArchivosCarpetas(Program& program, AnalysisResult& result, platform::Walker& walker, FileCache& files,
                            QStringList* projectHosts = nullptr, QList<qsizetype>* firstOf = nullptr,
                            const QStringList& protectionFolders = {});
// The same walk with the scan kept as listing entries in `scan` (its repeats
// marked there), not as text in `result.scan`: the analysis builds the text
// of the files that remain unmatched only. The walker's listings must outlive
// `scan`.
bool listarArchivos(Program& program, AnalysisResult& result, platform::Walker& walker, FileCache& files,
                    DiskScan& scan, QStringList* projectHosts = nullptr, const QStringList& protectionFolders = {});

// `BuscarNoUtilizados`: matches the scan against the used files of list 2
// and `protectedPaths` (paths named by the other projects of the scanned
// folders): `result.unmatched`, the candidates and the side files. False
// when stopped.
bool BuscarNoUtilizados(Program& program, AnalysisResult& result, const DiskScan& scan,
                        const QStringList& protectedPaths, FileCache& files);

// `LlenarListBorrar`, the one gate: list 4, the side-file list and the
// to-delete window receive the candidates of a complete result, all in this
// one step; an incomplete one (cancelled, a project not read) empties them.
// Nothing else fills these lists.
void LlenarListBorrar(Program& program, const AnalysisResult& result);

// `CopiarListBorrados`: copies list 4 into the to-delete window, every item ticked.
void CopiarListBorrados(Program& program);

// Empties list 4, the side-file list and the to-delete window, and hides the
// delete button and list 4's header: nothing is offered for deletion. True
// when files were listed there (list 4 or the to-delete window).
bool retirarCandidatos(Program& program);

}  // namespace bw::analysis

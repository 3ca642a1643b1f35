#pragma once
// The analysis of the listed projects as one value, and the road steps that
// follow a project listing on the open and the drop roads.
#include "analysis/filecache.h"
#include "analysis/result.h"
#include "model/program.h"
#include "platform/dirwalk.h"

namespace bw::analysis {

// Runs the project lines through the decode (list 2), the disk scan of their
// folders, the decode of every other project lying in those folders (they
// protect the files they use; a "_BAK" file name only with "Incluir
// Vip_BAK"), the matching and the lost files, and returns the result. Shows
// progress in the alert box and the progress bar, honours the cancel, and
// writes no list. `walker` may hold the listings of the project listing, so
// the tree is walked once; `files` answers the file questions (a fresh cache
// when null). `unlistedFolders`: the folders the project listing could not
// list; the projects in them are unknown, so the result is incomplete and
// nothing is matched or offered. `protectionFolders`: folders (Windows paths)
// not scanned whose every project, wherever it lies below them (through
// linked folders, by host path where a name has no Windows form), is read
// for protection like those of the scanned folders.
AnalysisResult analizarProyectos(Program& program, const QStringList& projectLines,
                                 platform::Walker* walker = nullptr, FileCache* files = nullptr,
                                 const QStringList& unlistedFolders = {},
                                 const QStringList& protectionFolders = {});

// The road after the project list is in `ListProyectos`: the analysis, list
// 2, list 4 through the gate and the lost files, in this order (the drop
// road's step). An incomplete result offers nothing and the alert box names
// the project or the folder that could not be read (`unlistedFolders` as for
// `analizarProyectos`, and `protectionFolders`). Returns the result.
AnalysisResult DescodificarYClasificar(Program& program, platform::Walker* walker = nullptr,
                                       const QStringList& unlistedFolders = {},
                                       const QStringList& protectionFolders = {});

// The alert of a result that could not read every project (nothing when it
// is complete or was cancelled).
void avisarIncompleto(Program& program, const AnalysisResult& result);

// The alert of a project cut short, naming it.
void avisarDanado(Program& program, const QString& project);

}  // namespace bw::analysis

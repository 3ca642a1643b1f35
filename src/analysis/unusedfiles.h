#pragma once
// The disk scan of the project folders and list 4 (`ListBorrar`): the audio
// files that no listed project uses.
#include "analysis/filecache.h"
#include "model/program.h"

namespace bw::analysis {

// The 19 patterns of the disk scan, in their order.
const QStringList& patronesDisco();

// The project folder of a project line (final "\" kept); empty when the line
// has no ":" or the project file does not exist.
QString carpetaProyecto(const QString& line);

// `ListarArchivosCarpetas`: `List1` := for each project folder (first named
// first; repeats ignoring case dropped), for each pattern in order, every
// matching file of the folder tree. One walk per folder. Yields by time; false
// when it was stopped (cancel or quit) before the end.
bool ListarArchivosCarpetas(Program& program, FileCache& files);

struct UnusedOutcome {
  bool cancelled = false;
  qint32 duplicates = 0;
};

// `BuscarNoUtilizados`: takes off `List1` every file that matches a used file,
// fills list 4 with the remaining audio candidates, the side-file list with
// the remaining side files, sets the captions and copies list 4 to the
// to-delete window. A stopped pass publishes nothing.
UnusedOutcome BuscarNoUtilizados(Program& program, FileCache& files);

// `LlenarListBorrar`: rebuilds list 4. Only a complete list 2 is matched
// (`usedComplete`); otherwise nothing is offered for deletion.
UnusedOutcome LlenarListBorrar(Program& program, FileCache& files, bool usedComplete = true);

// `CopiarListBorrados`: copies list 4 into the to-delete window, every item ticked.
void CopiarListBorrados(Program& program);

// Empties list 4, the side-file list and the to-delete window, and hides the
// delete button: nothing is offered for deletion.
void retirarCandidatos(Program& program);

}  // namespace bw::analysis

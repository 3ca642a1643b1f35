#pragma once
// The lost files: audio files that a project uses but that are no longer
// where the project records them, written into the lost-files window.
#include "analysis/filecache.h"
#include "analysis/result.h"
#include "model/program.h"

namespace bw::analysis {

// The lost-files list of list 2's lines: headers (with a separator of 100
// dashes before every one but the first line), missing paths, repeats
// removed. `lost` receives the number of missing paths added.
QStringList perdidos(const QStringList& used, FileCache& files, qint32* lost);

// `ListarPerdidos`: fills `Perdidos`' list and count label from a result and
// shows `cmdPerdidos` when the list holds more than one line.
void ListarPerdidos(Program& program, const AnalysisResult& result);
// The same from the lines of list 2 as they stand.
void ListarPerdidos(Program& program);

}  // namespace bw::analysis

#pragma once
// List 2 (`ListUtilizados`): the audio files used by all listed projects,
// grouped by project, each file listed once.
#include "analysis/result.h"
#include "model/program.h"

namespace bw::analysis {

// `DescodificarProyectos`: decodes the listed projects into `result.used`
// (headers and paths, repeats removed unless cancelled) with its counters,
// and records which projects were read completely and which could not be.
// Shows the progress (alert box, progress bar); writes no list.
void DescodificarProyectos(Program& program, AnalysisResult& result);

// `LlenarListUtilizados`: shows list 2 of a result, with its captions.
void LlenarListUtilizados(Program& program, const AnalysisResult& result);

// A project line's file is a backup of the workstation: its file name holds
// "_BAK" (case-sensitive). The folders above it do not count.
bool esCopiaBak(const QString& projectPath);

// The project path of a project line as the decode takes it.
QString rutaProyecto(const QString& line, bool includeBackups);

// The project header of list 2 for a project line and its path: the line up
// to and including its first ">", a blank, and the path.
QString cabeceraProyecto(const QString& line, const QString& path);

// A project-list line: its number, " --> " and the project's path.
QString ItemProyecto(qint32 number, const QString& path);

}  // namespace bw::analysis

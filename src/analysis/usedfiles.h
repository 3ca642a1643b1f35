#pragma once
// List 2 (`ListUtilizados`): the audio files used by all listed projects,
// grouped by project, each file listed once.
#include "model/program.h"

namespace bw::analysis {

struct DecodeOutcome {
  qint32 decoded = 0;      // projects with at least one audio path
  qint32 duplicates = 0;   // lines removed as repeated
  bool cancelled = false;  // the decode stopped early: list 2 is partial
  // Listed projects that could not be read in full (missing, empty, unreadable,
  // or no audio path any more): list 2 lacks their files.
  QStringList unreadable;
  bool complete() const { return !cancelled && unreadable.isEmpty(); }
};

// `LlenarListUtilizados`: rebuilds list 2 from the project list.
DecodeOutcome LlenarListUtilizados(Program& program);

// `DescodificarProyectos`: the decode itself.
DecodeOutcome DescodificarProyectos(Program& program);

// The project header of list 2 for a project line and its path: the line up
// to and including its first ">", a blank, and the path.
QString cabeceraProyecto(const QString& line, const QString& path);

// A project-list line: its number, " --> " and the project's path.
QString ItemProyecto(qint32 number, const QString& path);

}  // namespace bw::analysis

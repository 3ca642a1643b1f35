/*
 * Builds the lost-files window's list: perdidos walks list 2's lines, keeping project headers and
 * the paths FileCache reports missing, then drops repeats. mostrar writes the lines and count into
 * the window. ListarPerdidos takes them from an analysis result or from list 2 as it stands.
 */
#include "lostfiles.h"

#include "analysis/matching.h"
#include "model/listextent.h"
#include "model/satellites.h"

namespace bw::analysis {

namespace {

void mostrar(Program& program, QStringList lines, qint32 lost) {
  Form1Model& m = program.form1;
  PerdidosModel& p = program.windows.get<PerdidosModel>();
  p.ListPerdidos.setItems(std::move(lines));
  if (program.ports.metrics) SetListHScroll(p.ListPerdidos, *program.ports.metrics);
  p.TextEncontrados.caption =
      QStringLiteral("Encontrados: ") + QString::number(lost) + QStringLiteral(" archivos perdidos o desubicados");
  // A lone project header makes a one-line list, which leaves the button hidden.
  if (p.ListPerdidos.count() > 1) m.cmdPerdidos.visible = true;
}

}  // namespace

QStringList perdidos(const QStringList& used, FileCache& files, qint32* lost) {
  const QString separator(100, u'-');
  QStringList lines;
  qint32 count = 0;
  for (qsizetype i = 0; i < used.size(); ++i) {
    const QString& line = used[i];
    if (line.contains(u'>')) {
      if (i > 0) lines.append(separator);
      lines.append(line);
    } else if (!files.exists(line)) {
      lines.append(line);
      ++count;
    }
  }
  // The 100-dash separators contain "----------", so esCabecera keeps them all, like the headers.
  quitarDuplicados(lines);
  if (lost) *lost = count;
  return lines;
}

void ListarPerdidos(Program& program, const AnalysisResult& result) { mostrar(program, result.lost, result.lostCount); }

void ListarPerdidos(Program& program) {
  // A new FileCache for this call, so each path's existence is asked afresh.
  FileCache files;
  qint32 lost = 0;
  QStringList lines = perdidos(program.form1.ListUtilizados.items(), files, &lost);
  mostrar(program, std::move(lines), lost);
}

}  // namespace bw::analysis

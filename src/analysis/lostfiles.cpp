#include "lostfiles.h"

#include "analysis/matching.h"
#include "model/satellites.h"
#include "model/listextent.h"

namespace bw::analysis {

void ListarPerdidos(Program& program, FileCache* files) {
  Form1Model& m = program.form1;
  FileCache own;
  FileCache& cache = files ? *files : own;
  PerdidosModel& p = program.windows.get<PerdidosModel>();

  const QString separator(100, u'-');
  QStringList lines;
  qint32 lost = 0;
  const QStringList& used = m.ListUtilizados.items();
  bool stopped = false;
  for (qsizetype i = 0; i < used.size(); ++i) {
    const QString& line = used[i];
    if (line.contains(u'>')) {
      if (i > 0) lines.append(separator);
      lines.append(line);
    } else if (!cache.exists(line)) {
      lines.append(line);
      ++lost;
    }
    if (m.cancelar) {
      stopped = true;
      break;
    }
  }
  if (!stopped) quitarDuplicados(lines);
  p.ListPerdidos.setItems(std::move(lines));
  if (program.ports.metrics) SetListHScroll(p.ListPerdidos, *program.ports.metrics);
  p.TextEncontrados.caption =
      QStringLiteral("Encontrados: ") + QString::number(lost) + QStringLiteral(" archivos perdidos o desubicados");
  if (p.ListPerdidos.count() > 1) m.cmdPerdidos.visible = true;
}

}  // namespace bw::analysis

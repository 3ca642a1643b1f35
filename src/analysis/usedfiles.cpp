#include "usedfiles.h"

#include "analysis/matching.h"
#include "analysis/reader.h"
#include "model/alerta.h"
#include "search/pathhelpers.h"
#include "model/listextent.h"

namespace bw::analysis {

QString cabeceraProyecto(const QString& line, const QString& path) {
  return line.left(line.indexOf(u'>') + 1) + u' ' + path;
}

QString ItemProyecto(qint32 number, const QString& path) {
  return QString::number(number) + QStringLiteral(" --> ") + path;
}

DecodeOutcome DescodificarProyectos(Program& program) {
  Form1Model& m = program.form1;
  DecodeOutcome out;
  m.LabelAdd[0].visible = false;
  m.TextDecode.visible = true;
  m.XP_ProgressBar1.max = m.ListProyectos.count();

  auto y = program.yielder(1);
  const QStringList projects = m.ListProyectos.items();
  for (qsizetype i = 0; i < projects.size(); ++i) {
    const QString& line = projects[i];
    QString path;
    if (!m.CheckBAK.checked) {
      if (line.contains(QStringLiteral("_BAK"))) continue;
      const qsizetype gt = line.indexOf(u'>');
      path = gt < 0 ? line : line.mid(gt + 1);
      while (path.startsWith(u' ')) path.remove(0, 1);
    } else {
      path = search::Obtener_VipPath(line);
    }
    Alerta(program, 1, QStringLiteral("Descodificando: ") + line, true);
    const qsizetype before = m.ListUtilizados.count();
    const ScanResult r = ExtraerNombres_Archivos(program, path, m.ListUtilizados, cabeceraProyecto(line, path), true);
    if (r.found) ++out.decoded;
    const bool stop = !y.check();
    m.XP_ProgressBar1.value = i;
    if (stop || m.cancelar) {
      out.cancelled = true;
      break;
    }
    // A listed project whose header did not go in could not be read; one
    // without any audio path now was rewritten or damaged since it was listed.
    if (m.ListUtilizados.count() == before || !r.found) out.unreadable.append(path);
  }
  if (!out.cancelled) {
    // Repeated paths stay under the first project that uses them.
    m.XP_ProgressBar1.max = m.ListUtilizados.count();
    QStringList lines = m.ListUtilizados.items();
    QString last;
    out.duplicates = quitarDuplicados(lines, &last);
    if (out.duplicates > 0) {
      m.ListUtilizados.setItems(std::move(lines));
      Alerta(program, 1, QStringLiteral("Eliminando duplicado: ") + last, true);
    }
    m.XP_ProgressBar1.value = m.XP_ProgressBar1.max;
  }
  m.TextDecode.visible = false;
  m.LabelAdd[0].caption = QString::number(m.NumArchivos) + QStringLiteral(" Archivos en: ") +
                          QString::number(out.decoded) + QStringLiteral(" proyectos, ") +
                          QString::number(out.duplicates) + QStringLiteral(" duplicados; Total: ") +
                          QString::number(m.NumArchivos - out.duplicates);
  m.LabelAdd[1].caption = m.DirVip;
  m.LabelAdd[0].visible = true;
  m.LabelAdd[1].visible = true;
  return out;
}

DecodeOutcome LlenarListUtilizados(Program& program) {
  Form1Model& m = program.form1;
  m.ListUtilizados.clear();
  m.NumArchivos = 0;
  m.ListUtilizados.visible = false;
  const DecodeOutcome out = DescodificarProyectos(program);
  if (program.ports.metrics) SetListHScroll(m.ListUtilizados, *program.ports.metrics);
  m.ListUtilizados.visible = true;
  m.LabelAdd[0].visible = true;
  m.LabelAdd[1].visible = true;
  return out;
}

}  // namespace bw::analysis

#include "usedfiles.h"

#include "analysis/matching.h"
#include "analysis/reader.h"
#include "model/alerta.h"
#include "model/listextent.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "platform/pathhelpers.h"

namespace bw::analysis {

QString cabeceraProyecto(const QString& line, const QString& path) {
  return line.left(line.indexOf(u'>') + 1) + u' ' + path;
}

QString ItemProyecto(qint32 number, const QString& path) {
  return QString::number(number) + QStringLiteral(" --> ") + path;
}

bool esCopiaBak(const QString& projectPath) {
  return platform::Obtener_Nombre_Archivo(projectPath).contains(QStringLiteral("_BAK"));
}

QString rutaProyecto(const QString& line, bool includeBackups) {
  if (includeBackups) return platform::Obtener_VipPath(line);
  const qsizetype gt = line.indexOf(u'>');
  QString path = gt < 0 ? line : line.mid(gt + 1);
  while (path.startsWith(u' ')) path.remove(0, 1);
  return path;
}

void DescodificarProyectos(Program& program, AnalysisResult& result) {
  Form1Model& m = program.form1;
  m.LabelAdd[0].visible = false;
  m.TextDecode.visible = true;
  m.NumArchivos = 0;
  ProgressBar& bar = m.XP_ProgressBar1;
  bar.min = 0;
  bar.max = result.projects.size();
  bar.value = 0;

  auto y = program.yielder(1);
  ListBox used;  // the reader's list
  for (qsizetype i = 0; i < result.projects.size(); ++i) {
    const QString& line = result.projects[i];
    const bool includeBackups = m.CheckBAK.checked;
    const QString path = rutaProyecto(line, includeBackups);
    // A backup is told by its file name alone: a project in a folder named
    // "Mix_BAK" is an ordinary project.
    if (!includeBackups && esCopiaBak(path)) continue;
    Alerta(program, 1, QStringLiteral("Descodificando: ") + line, true);
    const qsizetype before = used.count();
    // The project's place on the host, found once for both looks at it.
    const auto host = platform::DriveMap::instance().toHost(path);
    const auto stampBefore = host ? platform::fileStampHost(*host) : std::nullopt;
    // The bar counts projects here, not the bytes of one.
    ScanResult r;
    const DecodeMemo* memo = DecodeMemo::current();
    const DecodeMemo::Read* kept = memo && stampBefore ? memo->find(path, *stampBefore) : nullptr;
    if (kept) {
      // Read by the listing, and unchanged since.
      used.addItem(cabeceraProyecto(line, path));
      for (const QString& p : kept->paths) used.addItem(p);
      m.NumArchivos += qint32(kept->paths.size());
      r = kept->result;
    } else {
      r = ExtraerNombres_Archivos(program, path, used, cabeceraProyecto(line, path), true, false);
    }
    // Nothing was read since the first look when the listing's read served.
    const auto stampAfter = kept ? stampBefore : host ? platform::fileStampHost(*host) : std::nullopt;
    if (r.found) ++result.decodedProjects;
    const bool stop = !y.check();
    bar.value = i + 1;
    if (stop || m.cancelar) {
      result.cancelled = true;
      break;
    }
    // A listed project was a readable project with audio when it was listed:
    // one that is missing now, cannot be read to its end, changed while it was
    // read or names no audio any more leaves list 2 without its files.
    const bool whole = used.count() > before && r.found && !r.readFailed && stampBefore && stampBefore == stampAfter;
    if (whole)
      result.projectsRead.append({path, *stampAfter});
    else if (r.damaged && !r.readFailed && stampBefore && stampBefore == stampAfter)
      result.damaged.append(path);  // cut short, not caught changing while read
    else
      result.unreadable.append(path);
  }
  QStringList lines = used.items();
  if (!result.cancelled) {
    // Repeated paths stay under the first project that uses them.
    QString last;
    result.usedDuplicates = quitarDuplicados(lines, &last);
    if (result.usedDuplicates > 0) Alerta(program, 1, QStringLiteral("Eliminando duplicado: ") + last, true);
  }
  result.used = std::move(lines);
  result.usedFiles = m.NumArchivos;
  m.TextDecode.visible = false;
}

void LlenarListUtilizados(Program& program, const AnalysisResult& result) {
  Form1Model& m = program.form1;
  m.ListUtilizados.setItems(result.used);
  m.NumArchivos = result.usedFiles;
  m.LabelAdd[0].caption = QString::number(result.usedFiles) + QStringLiteral(" Archivos en: ") +
                          QString::number(result.decodedProjects) + QStringLiteral(" proyectos, ") +
                          QString::number(result.usedDuplicates) + QStringLiteral(" duplicados; Total: ") +
                          QString::number(result.usedFiles - result.usedDuplicates);
  m.LabelAdd[1].caption = m.DirVip;
  if (program.ports.metrics) SetListHScroll(m.ListUtilizados, *program.ports.metrics);
  m.ListUtilizados.visible = true;
  m.LabelAdd[0].visible = true;
  m.LabelAdd[1].visible = true;
}

}  // namespace bw::analysis

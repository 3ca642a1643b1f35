#include "analysis.h"

#include "analysis/lostfiles.h"
#include "analysis/openproject.h"
#include "analysis/reader.h"
#include "analysis/unusedfiles.h"
#include "analysis/usedfiles.h"
#include "model/alerta.h"
#include "platform/codepage.h"
#include "platform/fileops.h"

#include <QSet>

namespace bw::analysis {

namespace {

// Every project file of the scanned folders that the decode of list 2 did not
// read is read here, for the paths it names: a file that any project under
// the scanned folders uses is never offered. Backups (a "_BAK" file name)
// count only with "Incluir Vip_BAK". False when stopped.
bool protegerProyectos(Program& program, AnalysisResult& result, const QStringList& hosts, QStringList& named) {
  Form1Model& m = program.form1;
  QSet<QString> listed;
  for (const QString& line : result.projects) listed.insert(platform::foldCase(rutaProyecto(line, true)));
  auto y = program.yielder(1);
  for (qsizetype i = 0; i < result.projectFiles.size(); ++i) {
    const QString& path = result.projectFiles[i];
    if (listed.contains(platform::foldCase(path))) continue;
    if (!m.CheckBAK.checked && esCopiaBak(path)) continue;
    const QString& host = hosts[i];
    const auto before = platform::fileStampHost(host);
    const ScanResult r = readProjectPaths(program, host, named);
    const auto after = platform::fileStampHost(host);
    if (!y.check() || m.cancelar) return false;
    // One that reads fine but names no audio (a MIDI project, a file that is
    // no project) protects nothing.
    if (r.readFailed || !before || before != after)
      result.unreadable.append(path);
    else if (r.damaged)
      result.damaged.append(path);
    else
      result.projectsRead.append({path, *after});
  }
  return true;
}

}  // namespace

AnalysisResult analizarProyectos(Program& program, const QStringList& projectLines, platform::Walker* walker,
                                 FileCache* files, const QStringList& unlistedFolders,
                                 const QStringList& protectionFolders) {
  AnalysisResult result;
  result.projects = projectLines;
  result.protectionFolders = protectionFolders;
  platform::Walker own(true);
  platform::Walker& w = walker ? *walker : own;
  FileCache ownFiles;
  FileCache& cache = files ? *files : ownFiles;

  DescodificarProyectos(program, result);
  if (!result.cancelled) {
    // The scan as listing entries: the text of a path is built only for
    // what remains unmatched. Released, with the other lists of these
    // steps, before the lost files are looked for.
    DiskScan scan;
    QStringList hosts, named;
    if (!listarArchivos(program, result, w, cache, scan, &hosts, protectionFolders) ||
        !protegerProyectos(program, result, hosts, named)) {
      result.cancelled = true;
    } else {
      hosts = {};
      // A folder the project listing could not list hides projects that
      // may use any of the scanned files.
      for (const QString& u : unlistedFolders)
        if (!result.unreadableFolders.contains(u)) result.unreadableFolders.append(u);
      if (result.complete() && !BuscarNoUtilizados(program, result, scan, named, cache))
        result.cancelled = true;
    }
    if (!result.complete()) result.unmatched = scan.paths();
  }
  if (!result.complete()) {
    // Nothing of an incomplete analysis is offered.
    result.candidates.clear();
    result.candidateIdentities.clear();
    result.sideFiles.clear();
    result.sideFileIdentities.clear();
    result.candidatesFound = result.candidateDuplicates = 0;
  }
  result.lost = perdidos(result.used, cache, &result.lostCount);
  return result;
}

void avisarIncompleto(Program& program, const AnalysisResult& result) {
  if (result.cancelled) return;
  if (!result.unreadableFolders.isEmpty())
    Alerta(program, 3,
           QString::fromUtf16(roadtext::kIncompletoCarpeta) + result.unreadableFolders.first() +
               QString::fromUtf16(roadtext::kIncompletoFin),
           true);
  else if (!result.unreadable.isEmpty())
    Alerta(program, 3,
           QString::fromUtf16(roadtext::kIncompleto) + result.unreadable.first() +
               QString::fromUtf16(roadtext::kIncompletoFin),
           true);
  else if (!result.damaged.isEmpty())
    avisarDanado(program, result.damaged.first());
}

void avisarDanado(Program& program, const QString& project) {
  Alerta(program, 3, QString::fromUtf16(roadtext::kDanado) + project + QString::fromUtf16(roadtext::kDanadoFin), true);
}

AnalysisResult DescodificarYClasificar(Program& program, platform::Walker* walker,
                                       const QStringList& unlistedFolders,
                                       const QStringList& protectionFolders) {
  const AnalysisResult result = analizarProyectos(program, program.form1.ListProyectos.items(), walker, nullptr,
                                                  unlistedFolders, protectionFolders);
  LlenarListUtilizados(program, result);
  LlenarListBorrar(program, result);
  ListarPerdidos(program, result);
  avisarIncompleto(program, result);
  return result;
}

}  // namespace bw::analysis

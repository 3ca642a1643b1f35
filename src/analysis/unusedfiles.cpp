#include "unusedfiles.h"

#include "analysis/matching.h"
#include "model/alerta.h"
#include "model/satellites.h"
#include "platform/codepage.h"
#include "platform/dirwalk.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "search/pathhelpers.h"
#include "model/listextent.h"

#include <QSet>
#include <array>

namespace bw::analysis {

namespace {

constexpr int kPatterns = 19;

// Pattern index by lower-cased extension; "*.fla" also takes ".flac" (the
// short-name effect of the system's file search).
const QHash<QString, int>& patternByExtension() {
  static const QHash<QString, int> map = [] {
    QHash<QString, int> h;
    const QStringList& p = patronesDisco();
    for (int i = 0; i < p.size(); ++i) h.insert(p[i].mid(2), i);
    h.insert(QStringLiteral("flac"), int(p.indexOf(QStringLiteral("*.fla"))));
    return h;
  }();
  return map;
}

int patternOf(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot < 0) return -1;
  return patternByExtension().value(name.mid(dot + 1).toLower(), -1);
}

}  // namespace

const QStringList& patronesDisco() {
  static const QStringList p = {
      QStringLiteral("*.wav"), QStringLiteral("*.h2"),  QStringLiteral("*.hdp"), QStringLiteral("*.mp3"),
      QStringLiteral("*.hm2"), QStringLiteral("*.hmp"), QStringLiteral("*.aif"), QStringLiteral("*.ha2"),
      QStringLiteral("*.hap"), QStringLiteral("*.ogg"), QStringLiteral("*.hg2"), QStringLiteral("*.hgp"),
      QStringLiteral("*.fla"), QStringLiteral("*.hf2"), QStringLiteral("*.hfp"), QStringLiteral("*.cue"),
      QStringLiteral("*.hz"),  QStringLiteral("*.wma"), QStringLiteral("*.m4a")};
  return p;
}

QString carpetaProyecto(const QString& line) {
  const qsizetype colon = line.indexOf(u':');
  if (colon < 1) return {};
  const QString path = line.mid(colon - 1);
  if (!platform::normalFileExists(path)) return {};  // nothing is found under a missing project
  return path.left(path.lastIndexOf(u'\\') + 1);
}

bool ListarArchivosCarpetas(Program& program, FileCache& files) {
  Form1Model& m = program.form1;
  QStringList folders;
  QSet<QString> seen;
  for (const QString& line : m.ListProyectos.items()) {
    const QString folder = carpetaProyecto(line);
    if (folder.isEmpty()) continue;
    const QString key = platform::foldCase(folder);
    if (seen.contains(key)) continue;
    seen.insert(key);
    folders.append(folder);
  }
  m.List1.clear();

  auto y = program.yielder();
  bool stopped = false;
  QStringList all;
  for (const QString& folder : folders) {
    const auto host = platform::DriveMap::instance().toHost(folder);
    if (!host || !platform::isExistingDirectoryHost(*host)) continue;
    // One walk gives what one lister pass per pattern would: per pattern, the
    // folder's own files first, then its subfolders' depth first.
    std::array<QStringList, kPatterns> byPattern;
    QHash<QString, QString> windowsOf;  // host folder -> Windows folder with its "\"
    windowsOf.insert(*host, folder);
    platform::walkTree(*host, [&](const QString& hostFolder, const QList<platform::DirEntry>& entries) {
      const QString prefix = windowsOf.take(hostFolder);
      for (const platform::DirEntry& e : entries) {
        if (e.isWalkableDir()) {
          windowsOf.insert(e.hostPath, prefix + e.name + u'\\');
          continue;
        }
        if (!e.isRegular) continue;
        const int k = patternOf(e.name);
        if (k < 0) continue;
        QString path = prefix + e.name;
        files.seed(path, !e.name.startsWith(u'.'), e.size);
        byPattern[k].append(std::move(path));
        if (!y.step()) {
          stopped = true;
          return false;
        }
      }
      return y.step() || (stopped = true, false);
    });
    if (stopped) break;
    for (QStringList& l : byPattern) all.append(std::move(l));
  }
  m.List1.setItems(std::move(all));
  return !stopped;
}

void retirarCandidatos(Program& program) {
  Form1Model& m = program.form1;
  m.ListBorrar.clear();
  m.ListAsociados.clear();
  m.CommandBorrado.visible = false;
  m.NumNoUtilizados = 0;
  if (auto* pb = program.windows.peek<ParaBorrarModel>()) {
    pb->ListBorrar.clear();
    pb->ListStatus.clear();
    pb->LabelErase.caption = QStringLiteral("Archivos no utilizados: 0");
  }
}

void CopiarListBorrados(Program& program) {
  Form1Model& m = program.form1;
  ParaBorrarModel& pb = program.windows.get<ParaBorrarModel>();
  pb.ListBorrar.clear();
  pb.ListStatus.clear();
  for (const QString& line : m.ListBorrar.items()) {
    pb.ListBorrar.addItem(line, false);
    pb.ListStatus.addItem(line, true);
  }
  if (program.ports.metrics) {
    SetListHScroll(pb.ListBorrar, *program.ports.metrics);
    SetListHScroll(pb.ListStatus, *program.ports.metrics);
  }
  pb.LabelErase.caption = QStringLiteral("Archivos no utilizados: ") + QString::number(pb.ListBorrar.count());
}

UnusedOutcome BuscarNoUtilizados(Program& program, FileCache& files) {
  Form1Model& m = program.form1;
  UnusedOutcome out;
  if (m.ListUtilizados.count() == 0) return out;
  m.ListBorrar.visible = false;
  Alerta(program, 2, QStringLiteral("Buscando archivos no utilizados "), true);
  m.XP_ProgressBar1.min = 0;
  m.XP_ProgressBar1.max = m.ListUtilizados.count();

  auto y = program.yielder();
  const auto remaining = quitarUtilizados(m.ListUtilizados.items(), m.List1.items(), files, [&y] { return y.step(); });
  if (!remaining || !y.check()) {
    out.cancelled = true;
    retirarCandidatos(program);
    return out;
  }
  m.List1.setItems(*remaining);
  m.XP_ProgressBar1.value = m.XP_ProgressBar1.max;

  m.NumNoUtilizados = 0;
  m.XP_ProgressBar1.max = remaining->size();
  QStringList candidates, side;
  for (const QString& d : *remaining) {
    if (esCandidato(d)) {
      candidates.append(d);
      ++m.NumNoUtilizados;
    } else if (esAsociado(d)) {
      side.append(d);
    }
  }
  m.ListBorrar.visible = true;
  QString last;
  out.duplicates = quitarDuplicados(candidates, &last);
  if (out.duplicates > 0) Alerta(program, 1, QStringLiteral("Eliminando duplicado: ") + last, true);
  quitarDuplicados(side);
  m.ListBorrar.setItems(std::move(candidates));
  m.ListAsociados.setItems(std::move(side));

  if (m.ListBorrar.count() > 0) {
    m.LabelErase[0].visible = false;
    m.LabelErase[1].caption = QStringLiteral("Archivos no utilizados: ") + QString::number(m.NumNoUtilizados) +
                              QStringLiteral("     Duplicados: ") + QString::number(out.duplicates) +
                              QStringLiteral("    Total: ") + QString::number(m.NumNoUtilizados - out.duplicates);
    m.LabelErase[1].visible = true;
  } else {
    m.LabelErase[0].caption = QStringLiteral("No se han encontrado archivos no utilizados");
    m.LabelErase[0].visible = true;
    m.LabelErase[1].caption = QStringLiteral("Archivos no utilizados: ") + QString::number(m.NumNoUtilizados);
    m.LabelErase[1].visible = false;
  }
  CopiarListBorrados(program);
  return out;
}

UnusedOutcome LlenarListBorrar(Program& program, FileCache& files, bool usedComplete) {
  Form1Model& m = program.form1;
  m.ListBorrar.clear();
  m.ListAsociados.clear();
  UnusedOutcome out;
  if (!usedComplete) {
    retirarCandidatos(program);
    out.cancelled = true;
    return out;
  }
  if (!ListarArchivosCarpetas(program, files)) {
    retirarCandidatos(program);
    out.cancelled = true;
    return out;
  }
  out = BuscarNoUtilizados(program, files);
  if (program.ports.metrics) SetListHScroll(m.ListBorrar, *program.ports.metrics);
  m.ListBorrar.visible = true;
  m.CommandBorrado.visible = !out.cancelled && m.ListBorrar.count() >= 2;
  return out;
}

}  // namespace bw::analysis

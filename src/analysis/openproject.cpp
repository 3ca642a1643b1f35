#include "openproject.h"

#include "platform/codepage.h"

#include "analysis/analysis.h"
#include "analysis/filecache.h"
#include "analysis/lostfiles.h"
#include "analysis/reader.h"
#include "analysis/unusedfiles.h"
#include "analysis/usedfiles.h"
#include "model/alerta.h"
#include "model/reset.h"
#include "model/satellites.h"
#include "platform/codepage.h"
#include "platform/dirwalk.h"
#include "platform/fileops.h"
#include "platform/drivemap.h"
#include "platform/wildcard.h"
#include "model/listextent.h"

namespace bw::analysis {

namespace {

void scroll(Program& program, ListBox& list) {
  if (program.ports.metrics) SetListHScroll(list, *program.ports.metrics);
}

}  // namespace

search::Buscar& buscar(Program& program) {
  if (!program.windows.isLoaded<search::Buscar>()) {
    program.windows.setFactory<search::Buscar>([&program] {
      auto probe = [&program](const QString& path) { return probarProyecto(program, path); };
      return std::make_unique<search::Buscar>(*program.ports.pump, *program.ports.clock, *program.ports.dialogs,
                                              probe, &program.operations);
    });
  }
  return program.windows.get<search::Buscar>();
}

void ListarProyectoElegido(Program& program, const QString& path, const QString& caption, bool cancelled) {
  Form1Model& m = program.form1;
  m.PathVip = LeerCabeceraVip(program, path);
  m.ListVip.clear();
  Alerta(program, 1, QStringLiteral("Descodificando: ") + path, true);
  m.XP_ProgressBar1.visible = true;
  if (!cancelled && ExtraerNombres_Archivos(program, path, m.ListVip, {}, true).found) {
    scroll(program, m.ListVip);
    m.ListVip.visible = true;
    m.LabelCount[0].caption = QString::number(m.ListVip.count()) + QStringLiteral(" Archivos utilizados en: ") + caption;
    m.B_listProyectos = caption;
    m.LabelCount[1].caption = m.DirVip;
    m.LabelCount[0].visible = true;
    m.LabelCount[1].visible = true;
  } else {
    m.LabelCount[0].caption = QString::fromUtf16(roadtext::kMidi);
    m.LabelCount[1].visible = false;
  }
}

bool ListarVipsDeCarpeta(Program& program, platform::Walker& walker) {
  Form1Model& m = program.form1;
  auto y = program.yielder(1);
  m.List1.clear();
  QStringList candidates;
  if (const auto folder = walker.folder(m.DirVip)) {
    for (const platform::DirEntry& e : folder->entries) {
      if (!platform::wildcardMatch(u"*.vip", e.name)) continue;
      candidates.append(m.DirVip + e.name);
      if (!y.step()) return false;
    }
  }
  m.List1.setItems(candidates);
  m.ListProyectos.visible = false;
  search::Buscar& b = buscar(program);
  qint32 n = 0;
  for (const QString& path : candidates) {
    if ((m.CheckBAK.checked || !path.contains(QStringLiteral("_BAK"))) && b.Valido(path))
      m.ListProyectos.addItem(ItemProyecto(++n, path));
    if (!y.check()) return false;
  }
  scroll(program, m.ListProyectos);
  return true;
}

QList<QStringList> ListarSubcarpetas(Program& program, platform::Walker& walker) {
  Form1Model& m = program.form1;
  QList<QStringList> vips;
  platform::ScopedValue<bool> hourglass(m.waitCursor, true);
  program.yielder().yieldNow();
  m.List1.clear();
  QString root = m.DirVip.trimmed();
  while (root.size() > 3 && root.endsWith(u'\\')) root.chop(1);
  if (!walker.folder(root)) {
    program.ports.dialogs->messageBox(QStringLiteral("No se puede abrir la carpeta ") + root,
                                      platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                                      QStringLiteral("Brindlewick"));
    return vips;
  }
  QStringList folders;
  walker.walk(root, true, [&](const platform::WalkFolder& folder) {
    folders.append(folders.isEmpty() ? root : folder.windowsPath.chopped(1));
    QStringList names;
    for (const platform::DirEntry& e : folder.entries)
      if (!e.isDir && platform::endsWithIgnoreCase(e.name, u"vip")) names.append(e.name);
    vips.append(names);
    return true;
  });
  m.List1.setItems(folders);
  return vips;
}

qint32 ListarVipsDeCarpetas(Program& program, const QList<QStringList>& vipsPorCarpeta) {
  Form1Model& m = program.form1;
  auto y = program.yielder(1);
  m.ListProyectos.clear();
  search::Buscar& b = buscar(program);
  qint32 n = 0;
  const QStringList& folders = m.List1.items();
  for (qsizetype f = 0; f < folders.size() && f < vipsPorCarpeta.size(); ++f) {
    const QString prefix = folders[f].endsWith(u'\\') ? folders[f] : folders[f] + u'\\';
    for (const QString& name : vipsPorCarpeta[f]) {
      const QString path = prefix + name;
      if ((m.CheckBAK.checked || !name.contains(QStringLiteral("_BAK"))) && b.Valido(path)) {
        m.ListProyectos.addItem(ItemProyecto(++n, path));
        if (!y.check()) return -1;
      }
    }
    if (!y.check()) return -1;
  }
  scroll(program, m.ListProyectos);
  return n;
}

namespace {

// What an earlier project left on screen that the new one does not use yet.
// Loads the library service on the way, as the first open does.
search::Buscar& ocultarVistaAnterior(Program& program) {
  Form1Model& m = program.form1;
  m.ZoomListas.visible = false;
  m.AudioInfo.visible = false;
  search::Buscar& b = buscar(program);
  m.LabelD.caption = QString::fromUtf16(alertatext::kTiempoDeco);
  m.LabelD.visible = false;
  m.TextDecode.visible = false;
  unloadAudioWindows(program, false);
  m.SalvaListados.visible = false;
  m.ActualizarVip.visible = false;
  return b;
}

// The file dialog. The project's Windows path, or nothing when the user
// cancelled or chose a file outside every drive (said in a message box).
std::optional<QString> elegirProyecto(Program& program) {
  platform::FileDialogRequest request;
  request.filter = QString::fromUtf16(roadtext::kFiltro);
  const auto chosen = program.ports.dialogs->openFile(request);
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  const auto windowsPath = platform::DriveMap::instance().toWindows(*chosen);
  if (!windowsPath)
    program.ports.dialogs->messageBox(QString::fromUtf16(roadtext::kFueraDeUnidad), platform::MsgButtons::Ok,
                                      platform::MsgIcon::Exclamation, QStringLiteral("Brindlewick"));
  return windowsPath;
}

// A chosen file that is no project with audio: why, in the alert box. A
// project cut short names audio, but not all of it.
void avisarNoValido(Program& program, const QString& path) {
  ListBox scratch;
  if (ExtraerNombres_Archivos(program, path, scratch, {}, false, false).damaged)
    avisarDanado(program, path);
  else
    Alerta(program, 3, QString::fromUtf16(roadtext::kSinAudio), true);
}

// The window while the projects are decoded: the cancel button and the
// notice instead of the lost-files and delete buttons, the chronometer running.
void mostrarDescodificando(Program& program) {
  Form1Model& m = program.form1;
  m.cmdPerdidos.visible = false;
  m.CommandBorrado.visible = false;
  m.cmdCancelar.visible = true;
  m.cancelar = false;
  for (Control& c : m.TextNum1) c.visible = false;
  m.ShowIco.visible = false;
  m.LabelAviso.caption = QStringLiteral("Descodificando datos... esperar a que termine.");
  m.LabelAviso.visible = true;
  iniciarCrono(program);
}

// The project list (list 3), of the project's folder or of its whole tree.
// The walker keeps the folder listings, so the disk scan of the analysis
// lists no folder again; the memo in scope keeps the projects read here, so
// the decode reads none again. False when cancelled.
bool listarProyectos(Program& program, platform::Walker& walker) {
  Form1Model& m = program.form1;
  bool whole = true;
  if (m.CheckSubPath.checked) {
    const auto vips = ListarSubcarpetas(program, walker);
    if (ListarVipsDeCarpetas(program, vips) < 0) whole = false;
  } else {
    if (!ListarVipsDeCarpeta(program, walker)) whole = false;
  }
  m.ListProyectos.visible = true;
  m.LabelCheck[0].caption =
      QStringLiteral("Encontrados ") + QString::number(m.ListProyectos.count()) + QStringLiteral(" proyectos en:");
  m.LabelCheck[1].caption = m.DirVip;
  return whole;
}

// The analysis of the listed projects, published: list 2, list 4 through its
// gate, and the decoding times. A folder the listing could not list hides
// projects, so it makes the analysis incomplete. A cancelled road publishes
// an empty, cancelled result.
AnalysisResult analizarYPublicar(Program& program, platform::Walker& walker, bool& cancelled,
                                 const std::function<bool()>& stopRequested) {
  Form1Model& m = program.form1;
  Alerta(program, 1, QStringLiteral(": "), false);
  AnalysisResult result;
  result.projects = m.ListProyectos.items();
  result.cancelled = true;
  if (!cancelled) {
    const QStringList unlisted = walker.unlisted();
    result = analizarProyectos(program, m.ListProyectos.items(), &walker, nullptr, unlisted);
    if (result.cancelled || stopRequested()) cancelled = true;
  }
  LlenarListUtilizados(program, result);
  LlenarListBorrar(program, result);
  ShowLapsoDeco(program);
  ShowLapso(program);
  return result;
}

// The window after the decode: the notice and the bar gone, the buttons
// that act on the result shown.
void mostrarResultado(Program& program) {
  Form1Model& m = program.form1;
  m.TextDecode.visible = false;
  m.XP_ProgressBar1.visible = false;
  m.LabelAviso.visible = false;
  m.DragVip.clear();
  m.cancelar = false;
  m.cmdCancelar.visible = false;
  m.ShapeVol.visible = true;
  m.LabelVol.visible = true;
  m.SalvaListados.visible = true;
  m.ActualizarVip.visible = true;
}

// The road's last word: a cancel (even one pressed at the very end) resets
// the window and offers nothing; an incomplete analysis names what could not
// be read.
void cerrarRecorrido(Program& program, const AnalysisResult& result, bool cancelled) {
  Form1Model& m = program.form1;
  m.cmdReset.visible = true;
  if (m.cancelar) {
    cmdReset_Click(program);
    cancelled = true;
  }
  if (cancelled) {
    retirarCandidatos(program);
    Alerta(program, 3, QString::fromUtf16(roadtext::kCancelado), true);
  } else {
    avisarIncompleto(program, result);
  }
}

}  // namespace

void AbrirFichero_Click(Program& program) {
  Form1Model& m = program.form1;
  // Nothing while a decode (or any other operation) runs.
  if (m.Decoding) return;
  auto operation = program.startOperation(QStringLiteral("Abrir proyecto"));
  if (!operation) return;

  search::Buscar& b = ocultarVistaAnterior(program);
  const auto windowsPath = elegirProyecto(program);
  if (!windowsPath) return;
  // Nothing of an earlier analysis stays, nor stays offered for deletion.
  cmdReset_Click(program);
  retirarCandidatos(program);
  if (!b.Valido(*windowsPath)) return avisarNoValido(program, *windowsPath);

  // Decoding is cleared on every way out, once the loops have ended.
  platform::ScopedValue<bool> decoding(m.Decoding, true);
  m.Path = *windowsPath;
  if (m.Path.isEmpty()) return;
  m.DirVip = getPath(m.Path, QStringLiteral("\\"));
  const QString captionPath = platform::Obtener_VipPath(m.Path);
  mostrarDescodificando(program);

  const auto stopRequested = [&] { return m.cancelar || program.operations.quitting; };
  platform::Walker walker(true);
  DecodeMemo memo;
  bool cancelled = !listarProyectos(program, walker);
  if (captionPath.isEmpty() || m.Path.isEmpty()) return;
  m.LabelCheck[0].visible = true;
  m.LabelCheck[1].visible = true;

  ListarProyectoElegido(program, m.Path, captionPath, cancelled);
  if (stopRequested()) cancelled = true;
  const AnalysisResult result = analizarYPublicar(program, walker, cancelled, stopRequested);
  mostrarResultado(program);
  ListarPerdidos(program, result);
  cerrarRecorrido(program, result, cancelled);
  m.ZoomListas.visible = true;
}

}  // namespace bw::analysis

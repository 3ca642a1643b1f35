#include "droproad.h"

#include "analysis/analysis.h"
#include "analysis/drivesearch.h"
#include "analysis/openproject.h"
#include "analysis/reader.h"
#include "analysis/unusedfiles.h"
#include "analysis/usedfiles.h"
#include "model/alerta.h"
#include "model/listextent.h"
#include "model/previewhooks.h"
#include "model/reset.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "search/findfiles.h"
#include "platform/pathhelpers.h"

#include <QFileInfo>

namespace bw::analysis {

namespace {

void scroll(Program& program, ListBox& list) {
  if (program.ports.metrics) SetListHScroll(list, *program.ports.metrics);
}

void mostrarEtiquetas(Form1Model& m) {
  m.SalvaListados.visible = true;
  m.ActualizarVip.visible = true;
  m.AudioInfo.visible = true;
  m.ZoomListas.visible = true;
}

bool parado(Program& program) { return program.form1.cancelar || program.operations.quitting; }

// A cancelled drop offers nothing: the window returns to its empty state.
void vaciar(Program& program) {
  cmdReset_Click(program);
  retirarCandidatos(program);
}

}  // namespace

void PrepararDescodificacion(Program& program) {
  Form1Model& m = program.form1;
  const PreviewHooks& hooks = program.windows.get<PreviewHooks>();
  call(hooks.unloadSA);
  call(hooks.unloadInfoFile);
  call(hooks.unloadPlayer);
  for (auto* arr : {&m.LabelCount, &m.LabelAdd, &m.LabelCheck, &m.LabelErase})
    for (Control& c : *arr) c.visible = false;
  m.ListVip.visible = false;
  m.ListBorrar.visible = false;
  m.ListUtilizados.visible = false;
  m.cmdPerdidos.visible = false;
  m.CommandBorrado.visible = false;
  m.cmdCancelar.visible = true;
  // The cancel flag belongs to the road: it was cleared when the road started.
  for (Control& c : m.TextNum1) c.visible = false;
}

namespace {

// List 3 from the projects gathered in List1, numbered. False when the road
// was stopped or nothing was gathered.
bool listarProyectosReunidos(Program& program) {
  Form1Model& m = program.form1;
  m.ListProyectos.visible = false;
  m.ListProyectos.clear();
  qint32 n = 1;
  for (const QString& p : m.List1.items()) {
    if (parado(program)) break;
    m.ListProyectos.addItem(ItemProyecto(n++, p));
  }
  scroll(program, m.ListProyectos);
  return !parado(program) && m.ListProyectos.count() > 0;
}

// The project folder is the first listed project's, whatever an earlier open
// or drop left (listings, "Originales" and the backup drive follow it); the
// list's header says how many were found there.
void tomarCarpetaDelPrimero(Program& program) {
  Form1Model& m = program.form1;
  m.ListProyectosInfo.visible = false;
  const QString first = m.ListProyectos.item(0);
  m.DirVip = platform::Obtener_Nombre_Path(first, true);
  if (m.DragVip.isEmpty()) m.DragVip = platform::Obtener_VipPath(first);
  m.ShowIco.visible = false;
  m.ListProyectos.visible = true;
  m.LabelCheck[0].caption =
      QStringLiteral("Encontrados ") + QString::number(m.ListProyectos.count()) + QStringLiteral(" proyectos en:");
  m.LabelCheck[1].caption = m.DirVip;
  m.LabelCheck[0].visible = m.LabelCheck[1].visible = true;
}

// The window after the analysis: the cancel button and the bar gone, the
// times and the buttons that act on the result shown.
void mostrarTrasAnalisis(Program& program) {
  Form1Model& m = program.form1;
  m.cmdCancelar.visible = false;
  m.cmdPerdidos.visible = true;
  m.XP_ProgressBar1.visible = false;
  ShowLapso(program);
  ShowLapsoDeco(program);
  m.LabelAviso.visible = false;
  Alerta(program, 1, QStringLiteral(": "), false);
  m.ShapeVol.visible = true;
  m.LabelVol.visible = true;
  m.cmdReset.visible = true;
}

}  // namespace

void DescodificarCarpeta(Program& program, const QStringList& unlistedFolders, const QStringList& droppedFolders) {
  Form1Model& m = program.form1;
  m.TextDecode.visible = false;
  m.ZoomListas.visible = false;
  // Frozen audio is no project folder.
  if (m.DirVip.contains(QStringLiteral("FreezeData"))) return;
  PrepararDescodificacion(program);
  platform::ScopedValue<bool> decoding(m.Decoding, true);
  iniciarCrono(program);

  if (!listarProyectosReunidos(program)) return vaciar(program);
  tomarCarpetaDelPrimero(program);
  ListarProyectoElegido(program, m.DragVip, m.DragVip);
  Alerta(program, 1, QStringLiteral(": "), false);
  if (parado(program)) return vaciar(program);

  // The same analysis as the open road, published through its gate.
  const AnalysisResult result = DescodificarYClasificar(program, nullptr, unlistedFolders, droppedFolders);
  m.ListBorrar.visible = true;
  mostrarTrasAnalisis(program);
  if (result.cancelled || parado(program)) {
    vaciar(program);
    Alerta(program, 3, QString::fromUtf16(roadtext::kCancelado), true);
    return;
  }
  // The project that could not be read stays named in the alert box.
  avisarIncompleto(program, result);
  m.CommandBorrado.visible = result.complete() && m.ListBorrar.count() >= 1;
  m.ZoomListas.visible = true;
}

namespace {

// The window while a drop is read: the earlier project's views and the
// buttons that act on a result gone, the notice shown, nothing offered.
search::Buscar& prepararSoltar(Program& program) {
  Form1Model& m = program.form1;
  search::Buscar& b = buscar(program);
  m.ListProyectosInfo.visible = false;
  m.TextDecode.visible = false;
  m.ZoomListas.visible = false;
  m.LabelD.caption = QString::fromUtf16(alertatext::kTiempoDeco);
  PrepararDescodificacion(program);
  m.DragVip.clear();
  Alerta(program, 1, QString(), false);
  m.AudioInfo.visible = false;
  m.ShowIco.visible = false;
  m.LabelAviso.caption = QString::fromUtf16(droptext::kAviso);
  m.LabelAviso.visible = true;
  m.SalvaListados.visible = false;
  m.ActualizarVip.visible = false;
  // Nothing of an earlier analysis stays offered while the drop runs.
  retirarCandidatos(program);
  return b;
}

// What the dropped items gave so far.
struct Soltados {
  QStringList outside;   // host paths outside every drive
  // Folders of the dropped trees that could not be listed: the projects in
  // them were not found, so they protect nothing.
  QStringList unlisted;
  QStringList dropped;   // the dropped folders: every project below them protects its files
  qint32 n = 1;          // the next project's number
  bool anyFile = false;  // a dropped project file was listed
};

// A dropped project file joins the lists when it is a valid project; the
// first one starts them anew and is the one shown in list 1.
void tomarProyectoSoltado(Program& program, search::Buscar& b, const QString& windows, Soltados& s) {
  Form1Model& m = program.form1;
  if (!platform::normalFileExists(windows) || !b.Valido(windows)) return;
  if (!s.anyFile) {
    m.ListProyectos.clear();
    m.List1.clear();
    m.DragVip = windows;
    s.anyFile = true;
  }
  m.ListProyectos.addItem(ItemProyecto(s.n++, windows));
  m.List1.addItem(windows);
}

enum class Carpeta {
  SinProyectos,  // nothing found: the drop goes on with its next item
  Analizada,     // its projects were analysed: the drop has ended
  Cancelada,     // a cancel stopped the search: the drop has ended
};

// A dropped folder (or a file of another kind): the valid projects of it and
// of its subfolders, analysed at once when there are any.
Carpeta tomarCarpetaSoltada(Program& program, search::Buscar& b, const QString& windows, bool isFolder,
                            Soltados& s) {
  Form1Model& m = program.form1;
  b.Text1 = windows;
  if (isFolder) s.dropped.append(windows);
  PrepararDescodificacion(program);
  // The search starts from an empty working list; when it finds nothing,
  // the projects dropped before this item are still the ones to analyse.
  const QStringList gathered = m.List1.items();
  const bool found = BuscarVips(program);
  for (const QString& u : b.cFind().UnlistedFolders())
    if (!s.unlisted.contains(u)) s.unlisted.append(u);
  // A cancel during the search ends the drop: a project it never reached
  // could lose its files.
  if (parado(program)) return Carpeta::Cancelada;
  if (found) {
    DescodificarCarpeta(program, s.unlisted, s.dropped);
    if (!m.ListProyectos.items().isEmpty()) mostrarEtiquetas(m);
    return Carpeta::Analizada;
  }
  m.List1.setItems(gathered);
  return Carpeta::SinProyectos;
}

}  // namespace

void ListProyectos_OLEDragDrop(Program& program, const std::optional<QStringList>& hostPaths) {
  Form1Model& m = program.form1;
  // One operation at a time: a drop during a running analysis is refused.
  auto operation = program.startOperation(QStringLiteral("Soltar proyectos"));
  if (!operation) return;
  search::Buscar& b = prepararSoltar(program);
  // A drop that brought nothing the program can read.
  if (!hostPaths) return cmdReset_Click(program);

  iniciarCrono(program);
  m.ListProyectos.visible = false;
  Soltados s;
  for (const QString& host : *hostPaths) {
    const auto windows = platform::DriveMap::instance().toWindows(host);
    if (!windows) {
      s.outside.append(host);
      continue;
    }
    const QFileInfo info(host);
    if (!info.isDir() && info.fileName().toLower().endsWith(QStringLiteral(".vip"))) {
      tomarProyectoSoltado(program, b, *windows, s);
      if (parado(program)) break;
      continue;
    }
    switch (tomarCarpetaSoltada(program, b, *windows, info.isDir(), s)) {
      case Carpeta::Cancelada: return vaciar(program);
      case Carpeta::Analizada: return;
      case Carpeta::SinProyectos: break;
    }
  }
  if (!s.outside.isEmpty())
    program.ports.dialogs->messageBox(QString::fromUtf16(droptext::kFueraDeUnidad) + QStringLiteral("\r\n") +
                                          s.outside.join(QStringLiteral("\r\n")),
                                      platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                                      search::cFindFiles::programTitle());

  // The dropped project files, analysed together.
  scroll(program, m.ListProyectos);
  if (parado(program)) return vaciar(program);
  if (m.DragVip.isEmpty()) return cmdReset_Click(program);
  DescodificarCarpeta(program, s.unlisted, s.dropped);
  if (!m.ListProyectos.items().isEmpty()) mostrarEtiquetas(m);
}

}  // namespace bw::analysis

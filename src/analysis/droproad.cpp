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

void DescodificarCarpeta(Program& program, const QStringList& unlistedFolders, const QStringList& droppedFolders) {
  Form1Model& m = program.form1;
  // 1-3.
  m.TextDecode.visible = false;
  m.ZoomListas.visible = false;
  if (m.DirVip.contains(QStringLiteral("FreezeData"))) return;
  PrepararDescodificacion(program);
  platform::ScopedValue<bool> decoding(m.Decoding, true);
  iniciarCrono(program);

  // 4. The project list from List1.
  m.ListProyectos.visible = false;
  m.ListProyectos.clear();
  const QStringList gathered = m.List1.items();
  qint32 n = 1;
  for (const QString& p : gathered) {
    if (parado(program)) break;
    m.ListProyectos.addItem(ItemProyecto(n++, p));
  }
  scroll(program, m.ListProyectos);
  if (parado(program) || m.ListProyectos.count() == 0) {
    vaciar(program);
    return;
  }

  // 5. The project folder is the first listed project's, whatever an earlier
  // open or drop left (listings, "Originales" and the backup drive follow it).
  m.ListProyectosInfo.visible = false;
  const QString first = m.ListProyectos.item(0);
  m.DirVip = platform::Obtener_Nombre_Path(first, true);
  if (m.DragVip.isEmpty()) m.DragVip = platform::Obtener_VipPath(first);

  // 6-7.
  m.ShowIco.visible = false;
  m.ListProyectos.visible = true;
  m.LabelCheck[0].caption =
      QStringLiteral("Encontrados ") + QString::number(m.ListProyectos.count()) + QStringLiteral(" proyectos en:");
  m.LabelCheck[1].caption = m.DirVip;
  m.LabelCheck[0].visible = m.LabelCheck[1].visible = true;

  // 8-11. List 1: the dropped project.
  m.PathVip = LeerCabeceraVip(program, m.DragVip);
  m.ListVip.clear();
  Alerta(program, 1, QStringLiteral("Descodificando: ") + m.DragVip, true);
  m.XP_ProgressBar1.visible = true;
  if (ExtraerNombres_Archivos(program, m.DragVip, m.ListVip, {}, true).found) {
    scroll(program, m.ListVip);
    m.ListVip.visible = true;
    m.LabelCount[0].caption =
        QString::number(m.ListVip.count()) + QStringLiteral(" Archivos utilizados en: ") + m.DragVip;
    m.B_listProyectos = m.DragVip;
    m.LabelCount[1].caption = m.DirVip;
    m.LabelCount[0].visible = m.LabelCount[1].visible = true;
  } else {
    m.LabelCount[0].caption = QString::fromUtf16(roadtext::kMidi);
    m.LabelCount[1].visible = false;
  }
  Alerta(program, 1, QStringLiteral(": "), false);
  if (parado(program)) {
    vaciar(program);
    return;
  }

  // 12. The same analysis as the open road, published through its gate.
  const AnalysisResult result = DescodificarYClasificar(program, nullptr, unlistedFolders, droppedFolders);
  m.ListBorrar.visible = true;

  // 13-14.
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

void ListProyectos_OLEDragDrop(Program& program, const std::optional<QStringList>& hostPaths) {
  Form1Model& m = program.form1;
  // One operation at a time: a drop during a running analysis is refused.
  auto operation = program.startOperation(QStringLiteral("Soltar proyectos"));
  if (!operation) return;

  // 1-5.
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

  // 6.
  if (!hostPaths) {
    cmdReset_Click(program);
    return;
  }

  // 7-8.
  iniciarCrono(program);
  m.ListProyectos.visible = false;
  QStringList outside;
  // Folders of the dropped trees that could not be listed: the projects in
  // them were not found, so they protect nothing.
  QStringList unlisted;
  // The dropped folders: every project below them protects its files.
  QStringList dropped;
  qint32 n = 1;
  bool anyFile = false;
  for (const QString& host : *hostPaths) {
    const auto windows = platform::DriveMap::instance().toWindows(host);
    if (!windows) {
      outside.append(host);
      continue;
    }
    const QFileInfo info(host);
    if (!info.isDir() && info.fileName().toLower().endsWith(QStringLiteral(".vip"))) {
      if (platform::normalFileExists(*windows) && b.Valido(*windows)) {
        if (!anyFile) {
          m.ListProyectos.clear();
          m.List1.clear();
          m.DragVip = *windows;
          anyFile = true;
        }
        m.ListProyectos.addItem(ItemProyecto(n++, *windows));
        m.List1.addItem(*windows);
      }
      if (parado(program)) break;
      continue;
    }
    // A folder (or a file of another kind): its projects and those of its subfolders.
    b.Text1 = *windows;
    if (info.isDir()) dropped.append(*windows);
    PrepararDescodificacion(program);
    // The search starts from an empty working list; when it finds nothing,
    // the projects dropped before this item are still the ones to analyse.
    const QStringList gathered = m.List1.items();
    const bool found = BuscarVips(program);
    for (const QString& u : b.cFind().UnlistedFolders())
      if (!unlisted.contains(u)) unlisted.append(u);
    // A cancel during the search ends the drop: a project it never reached
    // could lose its files.
    if (parado(program)) {
      vaciar(program);
      return;
    }
    if (found) {
      DescodificarCarpeta(program, unlisted, dropped);
      if (!m.ListProyectos.items().isEmpty()) mostrarEtiquetas(m);
      return;
    }
    m.List1.setItems(gathered);
  }
  if (!outside.isEmpty())
    program.ports.dialogs->messageBox(QString::fromUtf16(droptext::kFueraDeUnidad) + QStringLiteral("\r\n") +
                                          outside.join(QStringLiteral("\r\n")),
                                      platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                                      search::cFindFiles::programTitle());

  // 9.
  scroll(program, m.ListProyectos);
  if (parado(program)) {
    vaciar(program);
    return;
  }
  if (!m.DragVip.isEmpty()) {
    DescodificarCarpeta(program, unlisted, dropped);
    if (!m.ListProyectos.items().isEmpty()) mostrarEtiquetas(m);
  } else {
    cmdReset_Click(program);
  }
}

}  // namespace bw::analysis

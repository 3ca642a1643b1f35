#include "projectlist.h"

#include "analysis/openproject.h"
#include "model/alerta.h"
#include "model/headers.h"
#include "model/listextent.h"
#include "model/previewhooks.h"
#include "model/satellites.h"
#include "platform/pathhelpers.h"

namespace bw::analysis {

using namespace projectlisttext;

namespace {
QString t(const char16_t* s) { return QString::fromUtf16(s); }
}  // namespace

void ListProyectos_Click(Program& program) {
  Form1Model& m = program.form1;
  if (m.Decoding) return;
  const int i = m.ListProyectos.listIndex;
  if (i < 0 || i >= m.ListProyectos.count()) return;
  m.AudioInfo.visible = false;
  MostrarPath(program, m.ListProyectos.item(i));
  const PreviewHooks& hooks = program.windows.get<PreviewHooks>();
  call(hooks.stop);
  call(hooks.hideInfoFile);
  if (m.ZoomListas.checked && !(hooks.zoomShowsProjects && hooks.zoomShowsProjects()) && hooks.showZoomProjects)
    hooks.showZoomProjects(t(kZoomCaption) + m.LabelCount[1].caption, m.LabelCheck[0].caption, m.LabelCheck[1].caption,
                           m.ListProyectos.items());
}

void ListProyectos_DblClick(Program& program) {
  Form1Model& m = program.form1;
  if (m.Decoding) return;
  const int i = m.ListProyectos.listIndex;
  if (i < 0 || i >= m.ListProyectos.count()) return;
  // One operation at a time: a decode started now would interleave with it.
  auto operation = program.startOperation(QStringLiteral("Descodificar proyecto"));
  if (!operation) return;
  call(program.windows.get<PreviewHooks>().clearURL);
  m.ImageIcon.visible = false;
  platform::ScopedValue<bool> decoding(m.Decoding, true);
  ListProyectos_Decode(program, i);
}

namespace {

// The window while one project of the list is decoded: the player and the
// views of the earlier project gone, the cancel button shown, list 1 emptied.
void mostrarDescodificandoProyecto(Program& program) {
  Form1Model& m = program.form1;
  m.cmdPerdidos.visible = false;
  m.CommandBorrado.visible = false;
  m.cmdCancelar.visible = true;
  m.ListProyectosInfo.visible = false;
  m.ListProyectos.visible = true;
  m.LabelCheck[0].caption = t(kEncontrados) + QString::number(m.ListProyectos.count()) + t(kProyectosEn);
  m.LabelCheck[1].caption = m.DirVip;
  m.LabelCheck[0].visible = m.LabelCheck[1].visible = true;
  m.ListVip.clear();
  m.ListVip.visible = false;
}

// List 1: the project's files with their count, or the notice of a project
// without audio.
ScanResult listarArchivosDelProyecto(Program& program, const QString& path) {
  Form1Model& m = program.form1;
  Alerta(program, 1, t(kDescodificando) + path, true);
  m.XP_ProgressBar1.visible = true;
  const ScanResult read = ExtraerNombres_Archivos(program, path, m.ListVip, {}, true);
  if (read.found) {
    if (program.ports.metrics) SetListHScroll(m.ListVip, *program.ports.metrics);
    m.ListVip.visible = true;
    m.LabelCount[0].caption = QString::number(m.ListVip.count()) + t(kUtilizadosEn) + path;
    m.LabelCount[1].caption = m.DirVip;
    m.LabelCount[0].visible = m.LabelCount[1].visible = true;
  } else {
    m.LabelCount[0].caption = QString::fromUtf16(roadtext::kMidi);
    m.LabelCount[1].visible = false;
  }
  return read;
}

// The window after the decode: the buttons of the lists that still hold
// something come back, and the times show.
void mostrarTrasDescodificar(Program& program, const QString& path) {
  Form1Model& m = program.form1;
  Alerta(program, 1, QStringLiteral(": "), false);
  m.ListVip.visible = true;
  m.XP_ProgressBar1.visible = false;
  const PerdidosModel* perdidos = program.windows.peek<PerdidosModel>();
  m.cmdPerdidos.visible = perdidos && perdidos->ListPerdidos.count() >= 1;
  m.CommandBorrado.visible = m.ListBorrar.count() >= 1;
  m.cmdCancelar.visible = false;
  m.B_listProyectos = path;
  m.ZoomListas.visible = true;
  ShowLapso(program);
  ShowLapsoDeco(program);
}

}  // namespace

ScanResult ListProyectos_Decode(Program& program, int Index) {
  Form1Model& m = program.form1;
  if (Index < 0 || Index >= m.ListProyectos.count()) return {};
  // The preview and the earlier project's views go; the chronometer starts.
  call(program.windows.get<PreviewHooks>().unloadPlayer);
  m.TextDecode.visible = false;
  m.ListPath.visible = false;
  m.ImageIcon.visible = false;
  m.ZoomListas.visible = false;
  iniciarCrono(program);
  const QString path = platform::Obtener_VipPath(m.ListProyectos.item(Index));
  mostrarDescodificandoProyecto(program);
  const ScanResult read = listarArchivosDelProyecto(program, path);
  mostrarTrasDescodificar(program, path);
  return read;
}

}  // namespace bw::analysis

/*
 * Empties the main window's model, unloads the audio windows in the reset's or the cancel's order,
 * and closes the clean-up windows whose lines belonged to the emptied lists. The cancel stops
 * nothing itself: it raises `cancelar`, which the running loop's yielder sees at its next check.
 * getPath cuts a path after its last separator.
 */
#include "reset.h"

#include "alerta.h"
#include "bacupmodel.h"
#include "carpetabackmodel.h"
#include "satellites.h"
#include "player.h"

namespace bw {

void unloadAudioWindows(Program& program, bool withZoomedList) {
  program.windows.unload<ZoomModel>();
  sa::Close_Click(program);
  program.windows.unload<InfoFileModel>();
  program.windows.unload<PlayerModel>();
  if (withZoomedList) program.windows.unload<ListasZoomModel>();
}

void unloadAudioWindowsOnCancel(Program& program) {
  program.windows.unload<PlayerModel>();
  program.windows.unload<ZoomModel>();
  sa::Close_Click(program);
  program.windows.unload<InfoFileModel>();
}

void cmdReset_Click(Program& program) {
  Form1Model& m = program.form1;
  m.waitCursor = false;
  unloadAudioWindows(program, true);
  m.TimerLap.enabled = false;
  m.TimerActualizar.enabled = false;
  m.XP_ProgressBar1.visible = false;
  m.TextDecode.caption.clear();
  m.TextDecode.visible = false;
  m.LabelAviso.visible = false;
  for (Control& c : m.LabelCount) c.visible = false;
  m.ListVip.clear();
  m.ListVip.visible = false;
  for (Control& c : m.LabelAdd) c.visible = false;
  m.ListUtilizados.clear();
  m.ListUtilizados.visible = false;
  m.ListProyectos.clear();
  m.ListProyectosInfo.visible = false;
  m.ListBorrar.clear();
  m.ListBorrar.visible = false;
  for (Control& c : m.LabelCheck) c.visible = false;
  for (Control& c : m.LabelErase) c.visible = false;
  m.ListProyectos.visible = true;
  m.cmdCancelar.visible = false;
  m.cmdPerdidos.visible = false;
  m.CommandBorrado.visible = false;
  m.ListPath.visible = false;
  m.ImageIcon.visible = false;
  m.ShapeVol.visible = false;
  m.LabelVol.visible = false;
  for (Control& c : m.TextNum1) c.visible = true;
  m.TimeDeco.caption.clear();
  m.TimeDeco.backColor.reset();  // the system window colour
  m.TextLapsoTotal.caption.clear();
  m.TextLapsoTotal.backColor.reset();
  m.LabelD.caption = QString::fromUtf16(alertatext::kTiempoDeco);
  // Unlike the cancel, the reset clears `Decoding` whatever runs.
  m.TiempoDeco = 0;
  m.Decoding = false;
  m.SalvaListados.visible = false;
  m.ActualizarVip.visible = false;
  m.Actualizar = false;
  m.ZoomListas.visible = false;
  m.AudioInfo.visible = false;
  m.ShowIco.visible = true;
  // Nothing stays offered for deletion: the side files of the last scan and
  // the to-delete window belong to the lists just emptied.
  m.ListAsociados.clear();
  closeCleanupWindows(program);
}

void closeCleanupWindows(Program& program) {
  program.windows.unload<BacUpModel>();
  program.windows.unload<CarpetaBackModel>();
  // peek, not get: a to-delete window that was never loaded is not created just to be emptied.
  if (auto* pb = program.windows.peek<ParaBorrarModel>()) {
    // unloadWindow keeps the lines, so the lines, their ticks and the analysis origin are cleared
    // by hand; the fresh OrigenLista reads valid false until a new analysis.
    pb->unloadWindow();
    pb->ListBorrar.clear();
    pb->ListStatus.clear();
    pb->origen = OrigenLista{};
    pb->LabelErase.caption = QStringLiteral("Archivos no utilizados: 0");
  }
}

void Inicio(Program& program) { cmdReset_Click(program); }

void cmdCancelar_Click(Program& program) {
  Form1Model& m = program.form1;
  m.cancelar = true;
  if (!program.operations.busy) m.Decoding = false;
  m.cmdReset.visible = true;
  // Unlike the reset, the zoomed list stays loaded.
  unloadAudioWindowsOnCancel(program);
}

QString getPath(const QString& sPath, const QString& Caracter) {
  // Example: "C:\a\b.wav" with "\" finds the last one at 4 and keeps 5 characters, "C:\a\".
  if (sPath.isEmpty() || Caracter.isEmpty()) return {};
  const qsizetype at = sPath.lastIndexOf(Caracter);
  if (at < 0) return {};
  return sPath.left(at + Caracter.size());
}

}  // namespace bw

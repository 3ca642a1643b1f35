/*
 * Handles clicks on the main window's list headers, its full-path popup and its help box, and
 * manages the tooltips of the four lists. A header click passes its caption to `MostrarPath`.
 * `MostrarPath` refills `ListPath`, measures its scroll extent when metrics exist, and decides
 * visibility by comparing the caption with `ZoomPath`, the text last shown. `CargarTooltips` loads
 * the texts into `TipsListas`, and `PonerTooltips` copies them onto the lists.
 * `CheckToolTips_Click` restores them or clears them, so tooltips only reappear after
 * `CargarTooltips` has run.
 */
#include "headers.h"

#include "model/form1layout.h"
#include "model/listextent.h"

namespace bw {

namespace {
// Case-sensitive: "a/b.vip" and "A/B.VIP" match, but "a/b.Vip" does not.
bool namesProject(const QString& texto) {
  return texto.contains(QStringLiteral("vip")) || texto.contains(QStringLiteral("VIP"));
}
}  // namespace

void MostrarPath(Program& program, const QString& texto) {
  Form1Model& m = program.form1;
  // Keeps the popup's left, top and width once it has been placed; only its height is forced to
  // 45.
  QRect g = m.ListPath.geometry.value_or(form1layout::kListPath);
  g.setHeight(45);
  m.ListPath.geometry = g;
  m.ListPath.clear();
  m.ListPath.addItem(texto);
  // Without metrics the popup keeps the scroll extent it had.
  if (program.ports.metrics) SetListHScroll(m.ListPath, *program.ports.metrics);
  if (texto != m.ZoomPath) {
    m.ListPath.visible = true;
    m.ImageIcon.visible = false;
    if (namesProject(texto)) m.ImageIcon.visible = true;
  } else {
    m.ListPath.visible = !m.ListPath.visible;
    if (namesProject(texto)) m.ImageIcon.visible = m.ListPath.visible;
  }
  // Remembered even when this call hid the popup, so a third click on the same header shows it
  // again.
  m.ZoomPath = texto;
}

// `at()` throws std::out_of_range for an index outside 0..1.
void LabelCount_Click(Program& program, int index) {
  MostrarPath(program, program.form1.LabelCount.at(index).caption);
  program.form1.AudioInfo.visible = false;
}
void LabelAdd_Click(Program& program, int index) { MostrarPath(program, program.form1.LabelAdd.at(index).caption); }
void LabelCheck_Click(Program& program, int index) { MostrarPath(program, program.form1.LabelCheck.at(index).caption); }
void LabelErase_Click(Program& program, int index) { MostrarPath(program, program.form1.LabelErase.at(index).caption); }

// `ZoomPath` is left as it is, so the next click with the same text shows the popup again (toggled
// from hidden).
void ListPath_Click(Program& program) {
  program.form1.ListPath.visible = false;
  program.form1.ImageIcon.visible = false;
}

void ImageInfoVip_Click(Program& program) {
  program.form1.ListProyectosInfo.visible = !program.form1.ListProyectosInfo.visible;
}

void ListProyectosInfo_Click(Program& program) { program.form1.ListProyectosInfo.visible = false; }

// Entries 0 to 3 belong to lists 1, 3, 2 and 4, matching the way `PonerTooltips` reads them.
void CargarTooltips(Program& program) {
  auto& t = program.form1.TipsListas;
  const QString files = QString::fromUtf16(form1text::kTipList1);
  t[0] = files;
  t[1] = QString::fromUtf16(form1text::kTipList3);
  t[2] = files;
  t[3] = files;
}

void PonerTooltips(Program& program) {
  Form1Model& m = program.form1;
  m.ListVip.toolTip = m.TipsListas[0];
  m.ListProyectos.toolTip = m.TipsListas[1];
  m.ListUtilizados.toolTip = m.TipsListas[2];
  m.ListBorrar.toolTip = m.TipsListas[3];
}

void CheckToolTips_Click(Program& program) {
  Form1Model& m = program.form1;
  if (m.CheckToolTips.checked) {
    PonerTooltips(program);
  } else {
    m.ListVip.toolTip.clear();
    m.ListProyectos.toolTip.clear();
    m.ListUtilizados.toolTip.clear();
    m.ListBorrar.toolTip.clear();
  }
}

}  // namespace bw

#pragma once
// List headers, the full-path popup and the list tooltips of the main window.
#include "program.h"

namespace bw {

// Shows `texto` in the one-line popup `ListPath`; the same text a second time
// toggles it. The project icon goes with texts that name a project.
void MostrarPath(Program& program, const QString& texto);

// Clicks on the header labels of lists 1 (`LabelCount`), 2 (`LabelAdd`),
// 3 (`LabelCheck`) and 4 (`LabelErase`).
void LabelCount_Click(Program& program, int index);
void LabelAdd_Click(Program& program, int index);
void LabelCheck_Click(Program& program, int index);
void LabelErase_Click(Program& program, int index);

// Click on the popup: hides it and the icon; the text stays remembered.
void ListPath_Click(Program& program);

// The help box about drag and drop.
void ImageInfoVip_Click(Program& program);
void ListProyectosInfo_Click(Program& program);

// Tooltips of the four lists.
void CargarTooltips(Program& program);
void PonerTooltips(Program& program);
void CheckToolTips_Click(Program& program);

}  // namespace bw

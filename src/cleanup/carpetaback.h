#pragma once
// The backup-folder window `CarpetaBack`: the name and place of a new backup
// folder, and the start button of the deletion run.
#include "model/program.h"

namespace bw::cleanup::carpetaback {

void Show(Program& program);
void Unload(Program& program);
// The name box changed.
void TextCarpeta_Change(Program& program, const QString& text);
// True when a name is typed; sets the notice and the start button.
bool HayCarpeta(Program& program);
void New_Click(Program& program);
void cmdCarpeta_Click(Program& program);
void ImageInfoVip_Click(Program& program);
void AvisoBack_Click(Program& program);
void cmdSalir_Click(Program& program);

}  // namespace bw::cleanup::carpetaback

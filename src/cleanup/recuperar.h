#pragma once
// The restore window `Recuperar`: opens a deletion log, lists its paths and
// copies each file back from the log's folder.
#include "model/program.h"

namespace bw::cleanup::recuperar {

void Show(Program& program);
void Unload(Program& program);  // `Salir`
void cmdOpen_Click(Program& program);
// Reads the log at a Windows path into the list (the open dialog's answer).
void AbrirLog(Program& program, const QString& windowsPath);
void Command1_Click(Program& program);  // `RecuperarArchivos`

}  // namespace bw::cleanup::recuperar

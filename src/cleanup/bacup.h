#pragma once
// The backup-options window `BacUp` and its deletion run `BorrarSeleccionados`.
#include "cleanup/deletion.h"
#include "model/program.h"

namespace bw::cleanup::bacup {

// Shows the window, loading it first (topmost, every option unticked); its
// load shows the to-delete window too.
void Show(Program& program);
void Toggle(Program& program);
// Closes the window (the model is dropped; the next load starts afresh).
void Unload(Program& program);

// Why a run may not start now; empty when it may: an analysis, update or
// other run is going on, the lists belong to an earlier analysis or a path
// update has run since, or a project changed on disk since the analysis.
QString motivoRechazo(Program& program);

// The request the options, the to-delete list and the analysis make.
DeletionRequest peticion(Program& program);

// The deletion run. Plans, refuses or carries out; reports in the window's
// labels.
void BorrarSeleccionados(Program& program);

void cmdBorrar_Click(Program& program);
void ImageInfoVip_Click(Program& program);
void AvisoAsociados_Click(Program& program);
void Salir_Click(Program& program);  // also `cmdSalir`
void Check_Click(Program& program, const QString& name, bool ticked);


}  // namespace bw::cleanup::bacup

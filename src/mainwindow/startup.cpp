/*
 * Loads and exits the main window against the program model. The load resets the main form, hides
 * the secondary windows, builds the drive list and reads the settings, showing the drive chooser
 * when no settings file exists. The exit unloads the audio windows and then writes the drive
 * choices back, reporting a failed write.
 */
#include "startup.h"

#include "analysis/drivesearch.h"
#include "model/headers.h"
#include "model/reset.h"
#include "model/player.h"
#include "model/settings.h"
#include "search/findfiles.h"

namespace bw {

void Form_Load(Program& program) {
  Form1Model& m = program.form1;
  m.leftTwips = 50;
  m.ListUtilizados.clear();
  // The player is created hidden; its own start sets the volume everywhere.
  player::window(program).window.visible = false;
  CargarTooltips(program);
  ImageInfoVip_Click(program);
  sa::window(program).window.visible = false;
  m.SalvaListados.visible = false;
  m.ActualizarVip.visible = false;
  m.Actualizar = false;
  m.windowVisible = true;

  // The drive list is built first, so that the settings read finds the boxes it fills in u.Check1.
  analysis::UnidadesDisponibles(program);
  UnidadesBuscarModel& u = analysis::unidadesBuscar(program);
  u.visible = false;
  if (leerSettings(u.Check1) == SettingsRead::Missing) {
    u.label2Opaque = true;
    u.visible = true;
  }
}

void Salir_Click(Program& program) {
  unloadAudioWindows(program, false);
  QString error;
  // On failure the message is the fixed header followed by the error text that escribirSettings
  // filled in.
  if (!escribirSettings(analysis::driveBoxes(program), &error))
    program.ports.dialogs->messageBox(QString::fromUtf16(startuptext::kSinSettings) + error, platform::MsgButtons::Ok,
                                      platform::MsgIcon::Exclamation, search::cFindFiles::programTitle());
}

void cmdMinimizar_Click(Program& program) { program.form1.windowMinimized = true; }

}  // namespace bw

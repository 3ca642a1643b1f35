/*
 * Handles the lost-files window: toggling and placing it beside the main window, and saving its
 * list. `cmdLog_Click` asks for a save path, maps it to a Windows path and passes it to
 * `SalvarLog`, which writes each list line through `TextFileWriter`. A failed mapping or write
 * shows one error box.
 */
#include "perdidos.h"

#include "model/satellites.h"
#include "platform/drivemap.h"
#include "platform/textfile.h"

namespace bw::cleanup::perdidos {

void cmdPerdidos_Click(Program& program) {
  PerdidosModel& m = program.windows.get<PerdidosModel>();
  m.window.minimized = false;
  m.window.visible = !m.window.visible;
  // The position follows the main window's position. For example, a main-window left of 1000 twips
  // places this window at 2950.
  m.window.leftTwips = program.form1.leftTwips + kOffsetLeftTwips;
  m.window.topTwips = program.form1.topTwips + kOffsetTopTwips;
  m.placed = true;
}

void cmdLog_Click(Program& program) {
  if (!program.ports.dialogs) return;
  platform::FileDialogRequest request;
  request.filter = QString::fromUtf16(perdidostext::kFiltro);
  request.defaultSuffix = QStringLiteral("log");
  request.confirmOverwrite = true;
  // Topmost is turned off only while the dialog is open, and turned back on whether or not a file
  // was chosen.
  program.windows.get<PerdidosModel>().window.topmost = false;
  const auto chosen = program.ports.dialogs->saveFile(request);
  PerdidosModel& m = program.windows.get<PerdidosModel>();
  m.window.topmost = true;
  if (!chosen || chosen->isEmpty()) return;
  const auto windowsPath = platform::DriveMap::instance().toWindows(*chosen);
  // A path that cannot be mapped to Windows counts as a failed save and gets the same message.
  if (!windowsPath || !SalvarLog(program, *windowsPath))
    program.ports.dialogs->messageBox(QString::fromUtf16(perdidostext::kNoGuardado) + *chosen, platform::MsgButtons::Ok,
                                      platform::MsgIcon::Exclamation, QString::fromUtf16(perdidostext::kCaption));
}

bool SalvarLog(Program& program, const QString& file) {
  if (file.isEmpty()) return true;
  const PerdidosModel& m = program.windows.get<PerdidosModel>();
  platform::TextFileWriter w;
  if (!w.create(file)) return false;
  bool ok = true;
  for (const QString& line : m.ListPerdidos.items()) {
    if (!w.writeLine(line)) {
      ok = false;
      break;
    }
  }
  // The file is closed even after a failed line, and the result is false if either the writing or
  // the close failed.
  return w.close() && ok;
}

void Salir_Click(Program& program) {
  if (auto* m = program.windows.peek<PerdidosModel>()) m->window.visible = false;
}

}  // namespace bw::cleanup::perdidos

/*
 * Runs the restore window: load keeps one RecuperarModel and sets up only a freshly created one.
 * cmdOpen_Click asks for a file and turns its host path into a Windows path for AbrirLog. AbrirLog
 * checks the log's name and size, fills ListRecuperar with its paths and records the log's folder
 * in carpetaLog. Command1_Click hands those paths and that folder to restaurar inside a program
 * operation, asking before each replacement, then shows counts and a report.
 */
#include "recuperar.h"

#include "cleanup/deletionlog.h"
#include "cleanup/restore.h"
#include "cleanup/services.h"
#include "model/listextent.h"
#include "model/recuperarmodel.h"
#include "model/player.h"
#include "platform/codepage.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "platform/textfile.h"
#include "platform/pathhelpers.h"

namespace bw::cleanup::recuperar {
namespace {

using namespace recuperartext;

// The media window, the information window and the player close.
void unloadPreview(Program& program) {
  sa::Close_Click(program);
  program.windows.unload<InfoFileModel>();
  program.windows.unload<PlayerModel>();
}

// Only a newly created model is set up (restore button hidden, open button shown, preview closed,
// window raised); an already loaded one is returned as it stands.
RecuperarModel& load(Program& program) {
  const bool fresh = !program.windows.isLoaded<RecuperarModel>();
  RecuperarModel& m = program.windows.get<RecuperarModel>();
  if (fresh) {
    m.Command1.visible = false;
    m.cmdOpen.visible = true;
    unloadPreview(program);
    m.window.bringToFront();
  }
  return m;
}

// The notice goes to the main window's path list; the restore window, when loaded, is hidden and
// then its model is unloaded.
void avisoSinArchivos(Program& program) {
  Form1Model& f = program.form1;
  f.ListPath.clear();
  f.ListPath.addItem(QString::fromUtf16(kAviso));
  f.ListPath.addItem(QString::fromUtf16(kSinArchivos));
  f.ListPath.visible = true;
  if (auto* m = program.windows.peek<RecuperarModel>()) m->window.visible = false;
  Unload(program);
}

}  // namespace

void Show(Program& program) {
  RecuperarModel& m = load(program);
  m.window.visible = true;
  m.window.bringToFront();
}

void Unload(Program& program) { program.windows.unload<RecuperarModel>(); }

// Preview, list and icon are cleared before the dialog; with no dialog port, a cancelled dialog or
// an empty answer, nothing more happens.
void cmdOpen_Click(Program& program) {
  load(program);
  unloadPreview(program);
  program.form1.ListPath.visible = false;
  program.form1.ImageIcon.visible = false;
  if (!program.ports.dialogs) return;
  platform::FileDialogRequest request;
  request.filter = QString::fromUtf16(kFiltro);
  const auto chosen = program.ports.dialogs->openFile(request);
  if (!chosen || chosen->isEmpty()) return;
  RecuperarModel& m = load(program);
  // A chosen file on no mapped drive has no Windows path, so it is refused with a message in the
  // window.
  const auto windowsPath = platform::DriveMap::instance().toWindows(*chosen);
  if (!windowsPath) {
    m.Label1.caption = QString::fromUtf16(kFueraDeUnidad);
    m.Label1.visible = true;
    return;
  }
  AbrirLog(program, *windowsPath);
}

void AbrirLog(Program& program, const QString& path) {
  RecuperarModel& m = load(program);
  // Only a file with exactly the log's name is accepted; any other leaves the message and hides
  // the window.
  if (platform::Obtener_Nombre_Archivo(path) != QString::fromUtf16(kLogName)) {
    m.Label1.caption = QString::fromUtf16(kNoValido);
    m.window.visible = false;
    return;
  }
  // A missing file, an unreadable size or one under kLogMinBytes is treated as a log with no
  // files.
  const auto size = platform::fileSize(path);
  if (!size || *size < kLogMinBytes) {
    avisoSinArchivos(program);
    return;
  }
  // One read: the lines and whether the last one ends as the run ends every
  // line (CR LF); a log that does not end so was cut while its last line was
  // written.
  const auto bytes = platform::readWholeFile(path);
  if (!bytes) {
    m.Label1.caption = QString::fromUtf16(kNoSeLee);
    m.Label1.visible = true;
    return;
  }
  // An empty file counts as whole, as does one ending in LF or CR alone.
  const bool lastLineWhole = bytes->isEmpty() || bytes->endsWith('\n') || bytes->endsWith('\r');
  LogContents log = readLogLines(platform::splitLines(platform::fromAnsi(*bytes)), lastLineWhole);
  // The folder keeps its trailing separator: a log at D:\Copia\<log name> gives D:\Copia\, which
  // restaurar joins directly to each file name.
  m.carpetaLog = path.left(path.size() - platform::Obtener_Nombre_Archivo(path).size());
  // A last line without its line end that names a file whose copy is there
  // (a log edited by hand) is restored like the others.
  if (!log.cortada.isEmpty() && isRestorablePath(log.cortada) &&
      platform::normalFileExists(m.carpetaLog + platform::Obtener_Nombre_Archivo(log.cortada))) {
    log.paths.append(log.cortada);
    log.cortada.clear();
  }
  // The restore button appears only when at least one path was accepted.
  m.ListRecuperar.setItems(log.paths);
  QString label;
  if (m.ListRecuperar.count() > 0) {
    if (program.ports.metrics) SetListHScroll(m.ListRecuperar, *program.ports.metrics);
    label = QString::fromUtf16(kHay) + QString::number(m.ListRecuperar.count()) + u' ' + log.header;
    m.Command1.visible = true;
  }
  // Up to three parts, each on its own line: count with header, number of rejected lines, the cut
  // last line; when all are empty the label stays as it was.
  if (!log.rejected.isEmpty()) {
    if (!label.isEmpty()) label += QStringLiteral("\r\n");
    label += QString::fromUtf16(kLineasDescartadas) + QString::number(log.rejected.size());
  }
  if (!log.cortada.isEmpty()) {
    if (!label.isEmpty()) label += QStringLiteral("\r\n");
    label += QString::fromUtf16(kLineaCortada) + log.cortada;
  }
  if (!label.isEmpty()) {
    m.Label1.caption = label;
    m.Label1.visible = true;
  }
}

void Command1_Click(Program& program) {
  RecuperarModel& m = load(program);
  const QStringList paths = m.ListRecuperar.items();
  const QString folder = m.carpetaLog;
  // Nothing listed, or no log read yet.
  if (paths.isEmpty() || folder.isEmpty()) return;
  // When another operation holds the program, the click only reports that it is busy.
  auto op = program.startOperation(QStringLiteral("Recuperar"));
  if (!op) {
    m.Label1.caption = QString::fromUtf16(kOcupado);
    m.Label1.visible = true;
    return;
  }
  // Without a configured copier every copy fails with this reason, so each file counts as failed
  // instead of the run being skipped.
  static class NoCopier final : public FileCopier {
    QString copy(const QString&, const QString&, bool) override { return QStringLiteral("sin copia"); }
  } noCopier;
  FileCopier& copier = services().copier ? *services().copier : noCopier;
  platform::Dialogs* dialogs = program.ports.dialogs;
  // Without dialogs every existing, different file is kept; any answer other than the three named
  // counts as No.
  const auto ask = [dialogs](const QString& target) {
    if (!dialogs) return Reemplazo::No;
    const QString text = QString::fromUtf16(kReemplazar) + target + QString::fromUtf16(kReemplazarPregunta);
    switch (dialogs->messageBox(text, platform::MsgButtons::YesNoYesToAllNoToAll, platform::MsgIcon::Question,
                                QString::fromUtf16(kTituloReemplazar))) {
      case platform::MsgResult::Yes: return Reemplazo::Si;
      case platform::MsgResult::YesToAll: return Reemplazo::SiATodos;
      case platform::MsgResult::NoToAll: return Reemplazo::NoATodos;
      default: return Reemplazo::No;
    }
  };
  // No cancel; the windows repaint while it copies.
  platform::Yielder yielder(*program.ports.pump, *program.ports.clock, nullptr, nullptr, 1);
  const RestoreOutcome out = restaurar(paths, folder, copier, ask, [&yielder](int, int) { yielder.check(); });
  // Taken again after the copy, since events were processed while it ran.
  RecuperarModel& after = load(program);
  // Both buttons stay hidden until the model is unloaded and loaded afresh, as load resets them
  // only then.
  after.Command1.visible = false;
  after.cmdOpen.visible = false;
  // For example 3 put back, 1 skipped and 0 failed shows those three numbers after their texts.
  const QString counts = QString::fromUtf16(kTerminada) + QStringLiteral("\r\n") + QString::fromUtf16(kRecuperados) +
                         QString::number(out.recuperados) + QString::fromUtf16(kOmitidos) +
                         QString::number(out.omitidos) + QString::fromUtf16(kFallidos) + QString::number(out.fallidos);
  after.Label1.caption = counts;
  after.Label1.visible = true;
  // The files not put back, each named with why, in the report box.
  if (out.problemas.isEmpty() && out.sinBorrar.isEmpty()) return;
  QString report = counts;
  // When nothing of the log was deleted, one notice replaces the list of those files.
  if (out.nadaBorrado()) {
    report += QStringLiteral("\r\n\r\n") + QString::fromUtf16(kNadaBorrado);
  } else if (!out.sinBorrar.isEmpty()) {
    report += QStringLiteral("\r\n\r\n") + QString::fromUtf16(kSinBorrar);
    for (const QString& p : out.sinBorrar) report += QStringLiteral("\r\n") + p;
  }
  if (!out.problemas.isEmpty()) {
    report += QStringLiteral("\r\n\r\n") + QString::fromUtf16(kNoRecuperados);
    for (const NoRecuperado& n : out.problemas) report += QStringLiteral("\r\n") + n.path + QStringLiteral(" (") + n.motivo + u')';
  }
  // Exclamation when any file failed, Information otherwise; no box without a dialog port.
  if (program.ports.dialogs)
    program.ports.dialogs->messageBox(report, platform::MsgButtons::Ok,
                                      out.fallidos > 0 ? platform::MsgIcon::Exclamation : platform::MsgIcon::Information,
                                      QString::fromUtf16(kCaption));
}

}  // namespace bw::cleanup::recuperar

#include "bacup.h"

#include "cleanup/carpetaback.h"
#include "cleanup/paraborrar.h"
#include "cleanup/projectcheck.h"
#include "cleanup/services.h"
#include "model/bacupmodel.h"
#include "model/carpetabackmodel.h"
#include "model/player.h"
#include "model/satellites.h"
#include "platform/pathhelpers.h"

namespace bw::cleanup::bacup {
namespace {

using namespace bacuptext;

BacUpModel& load(Program& program) {
  const bool fresh = !program.windows.isLoaded<BacUpModel>();
  BacUpModel& m = program.windows.get<BacUpModel>();
  if (fresh) {
    m.window.topmost = true;
    paraborrar::Show(program);
  }
  return m;
}

// The project folders of list 3 (Windows, with their final "\").
QStringList carpetasProyecto(const Program& program) {
  QStringList out;
  for (const QString& line : program.form1.ListProyectos.items()) {
    const QString path = platform::Obtener_VipPath(line);
    const qsizetype cut = path.lastIndexOf(u'\\');
    if (cut > 0) out.append(path.left(cut + 1));
  }
  return out;
}

// The closing label: the counts when something was kept or failed, the
// closing message of a clean backup-and-delete run, and the backup folder the
// run used, by name.
QString closingLabel(Program& program, const DeletionOutcome& out, const DeletionPlan& plan) {
  BacUpModel* b = program.windows.peek<BacUpModel>();
  QString text;
  if (!out.todoHecho()) {
    text = QString::fromUtf16(kCuentaBorrados) + QString::number(out.borrados) +
           QString::fromUtf16(kCuentaConservados) + QString::number(out.conservados) +
           QString::fromUtf16(kCuentaFallidos) + QString::number(out.fallidos);
  } else if (plan.mensajeFinal) {
    text = QString::fromUtf16(kTodoHecho);
  }
  if (plan.crearCarpeta) {
    if (!text.isEmpty()) text += QStringLiteral("\r\n");
    text += QString::fromUtf16(kCarpetaUsada) + plan.carpeta;
  }
  if (!out.registroCortado.isEmpty()) text += QStringLiteral("\r\n") + QString::fromUtf16(kRegistroCortado) + out.registroCortado;
  if (b && !text.isEmpty()) {
    b->LabelInfo.caption = text;
    b->LabelInfo.visible = true;
  }
  return text;
}

// A run that does not start or stops before deleting anything: said in the
// to-delete window's line and in a message box, which shows wherever the
// user is looking.
void refuse(Program& program, const QString& text) {
  ParaBorrarModel& pb = program.windows.get<ParaBorrarModel>();
  pb.TextSound.caption = text;
  pb.TextSound.visible = true;
  if (program.ports.dialogs)
    program.ports.dialogs->messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                                      QString::fromUtf16(kCaption));
}

}  // namespace

void Show(Program& program) { load(program).window.visible = true; }

void Toggle(Program& program) {
  const bool fresh = !program.windows.isLoaded<BacUpModel>();
  BacUpModel& m = load(program);
  m.window.visible = fresh || !m.window.visible;
}

void Unload(Program& program) { program.windows.unload<BacUpModel>(); }

QString motivoRechazo(Program& program) {
  if (program.operations.busy || program.form1.Decoding) return QString::fromUtf16(kOcupado);
  const OrigenLista& origen = program.windows.get<ParaBorrarModel>().origen;
  if (!origen.valid || program.analysis.stale()) return QString::fromUtf16(kAnalisisAntiguo);
  // The window keeps answering while the check follows links into large trees.
  platform::Yielder yielder(*program.ports.pump, *program.ports.clock, nullptr, &program.operations, 1);
  const QString changed = proyectoCambiado(origen, [&] { return yielder.step(); });
  if (!changed.isEmpty()) return QString::fromUtf16(kProyectoCambiado) + changed;
  return {};
}

DeletionRequest peticion(Program& program) {
  BacUpModel& b = load(program);
  ParaBorrarModel& pb = program.windows.get<ParaBorrarModel>();
  DeletionRequest r;
  r.borrar = b.CheckBorrar.checked;
  r.backup = b.CheckBackup.checked;
  r.asociados = b.CheckBorraAsociados.checked;
  r.simular = pb.CheckBorrado.checked;
  if (r.backup && !b.CheckRuta.checked) b.ruta = program.form1.DirVip.left(2) + QString::fromUtf16(kBack);
  r.carpeta = b.ruta;
  for (qsizetype i = 0; i < pb.ListBorrar.count(); ++i) {
    // A line whose file the analysis could not examine matches no file.
    const QString& line = pb.ListBorrar.item(i);
    r.lines.append({line, pb.ListStatus.ticked(i), pb.origen.identidades.value(line, platform::FileIdentity{})});
  }
  // A side file the analysis could not examine matches no file either.
  for (const QString& a : program.form1.ListAsociados.items())
    r.listaAsociados.append({a, pb.origen.identidadesAsociados.value(a, platform::FileIdentity{})});
  r.carpetasProyecto = carpetasProyecto(program);
  return r;
}

namespace {

// The backup folder is there already: the user is told and must name
// another; the folder's name is cleared in both windows.
void refuseExistingFolder(Program& program, BacUpModel& b) {
  refuse(program, QString::fromUtf16(paraborrartext::kCarpetaPorDefecto) + b.ruta +
                      QString::fromUtf16(paraborrartext::kYaExisteElegirOtra));
  b.CheckRuta.checked = true;
  b.ruta.clear();
  if (auto* c = program.windows.peek<CarpetaBackModel>()) {
    c->LabelRuta[0].visible = c->LabelRuta[1].visible = false;
    c->TextCarpeta.caption.clear();
  }
}

// Runs the plan with the progress bar following it. The run has no cancel;
// it yields by time so the window repaints.
DeletionOutcome runWithProgress(Program& program, const DeletionPlan& plan) {
  platform::Yielder yielder(*program.ports.pump, *program.ports.clock, nullptr, nullptr, 1);
  const auto progress = [&](int done, int total) {
    if (auto* bb = program.windows.peek<BacUpModel>()) {
      bb->XP_Bar.max = total;
      bb->XP_Bar.value = done;
    }
    yielder.check();
  };
  static class NoCopier final : public FileCopier {
    QString copy(const QString&, const QString&, bool) override { return QStringLiteral("sin copia"); }
  } noCopier;
  FileCopier& copier = services().copier ? *services().copier : noCopier;
  const QDateTime now = program.ports.wallClock ? program.ports.wallClock->localNow() : QDateTime::currentDateTime();
  return runDeletion(plan, copier, now, progress);
}

void hideProgressBar(Program& program) {
  if (auto* bb = program.windows.peek<BacUpModel>()) bb->XP_Bar.visible = false;
}

// What the run did: the side files deleted, the first problem (and how many
// more) under the list, the closing label, and every file kept or without its
// copy, each with why, in the report box.
void showOutcome(Program& program, ParaBorrarModel& pb, const DeletionOutcome& out, const DeletionPlan& plan) {
  if (out.asociadosBorrados >= 1)
    pb.LabelErase.caption = QString::fromUtf16(kAsociadosBorrados) + QString::number(out.asociadosBorrados) +
                            QString::fromUtf16(kAsociadosBorradosFin);
  const QString closing = closingLabel(program, out, plan);
  if (!out.problemas.isEmpty()) {
    QString text = problemaTexto(out.problemas.first());
    if (out.problemas.size() > 1) text += QString::fromUtf16(kYMas).arg(out.problemas.size() - 1);
    pb.TextSound.caption = text;
    pb.TextSound.visible = true;
  }
  hideProgressBar(program);
  pb.cmdHecho.visible = false;
  pb.Salir.visible = true;
  carpetaback::Unload(program);
  if ((!out.problemas.isEmpty() || !out.registroCortado.isEmpty()) && program.ports.dialogs) {
    QString report = closing;
    for (const FileStep& p : out.problemas) report += QStringLiteral("\r\n") + problemaTexto(p);
    program.ports.dialogs->messageBox(report, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                                      QString::fromUtf16(kCaption));
  }
}

}  // namespace

void BorrarSeleccionados(Program& program) {
  const QString refused = motivoRechazo(program);
  ParaBorrarModel& pb = program.windows.get<ParaBorrarModel>();
  if (!refused.isEmpty()) return refuse(program, refused);
  auto op = program.startOperation(QStringLiteral("Borrado"));
  if (!op) return refuse(program, QString::fromUtf16(kOcupado));

  BacUpModel& b = load(program);
  b.LabelInfo.visible = false;
  b.cmdBorrar.visible = false;
  const DeletionPlan plan = planDeletion(peticion(program));
  if (plan.carpetaExiste) return refuseExistingFolder(program, b);
  if (!plan.rechazo.isEmpty()) return refuse(program, plan.rechazo);
  if (plan.crearCarpeta) {
    carpetaback::Unload(program);
    pb.TextSound.visible = false;
  }

  b.XP_Bar.max = std::max<qint64>(0, pb.ListBorrar.count() - 1);
  b.XP_Bar.position = QPoint(33, 180);
  b.XP_Bar.value = 0;
  b.XP_Bar.visible = true;
  const DeletionOutcome out = runWithProgress(program, plan);
  // The list window as it stands after the run, which yielded to the user.
  ParaBorrarModel& pbAfter = program.windows.get<ParaBorrarModel>();
  if (!out.rechazo.isEmpty()) {
    hideProgressBar(program);
    return refuse(program, out.rechazo);
  }
  showOutcome(program, pbAfter, out, plan);
}

void cmdBorrar_Click(Program& program) {
  BacUpModel& b = load(program);
  // The to-delete list is never refilled here: its lines (and the lines the
  // user removed) stay until a new analysis replaces them.
  paraborrar::Toggle(program);
  if (!b.CheckBackup.checked && !b.CheckBorrar.checked && b.CheckBorraAsociados.checked)
    program.windows.get<ParaBorrarModel>().TextAviso.visible = true;
}

void ImageInfoVip_Click(Program& program) { load(program).AvisoAsociados.visible = true; }

void AvisoAsociados_Click(Program& program) { load(program).AvisoAsociados.visible = false; }

void Salir_Click(Program& program) {
  Unload(program);
  mediaEngine(program).setURL(QString());
  player::Control_Click(program, 0);
  paraborrar::Salir_Click(program);
}

void Check_Click(Program& program, const QString& name, bool ticked) {
  BacUpModel& b = load(program);
  if (name == u"CheckBorrar") b.CheckBorrar.checked = ticked;
  else if (name == u"CheckBackup") b.CheckBackup.checked = ticked;
  else if (name == u"CheckRuta") b.CheckRuta.checked = ticked;
  else if (name == u"CheckBorraAsociados") b.CheckBorraAsociados.checked = ticked;
}

}  // namespace bw::cleanup::bacup

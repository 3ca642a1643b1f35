/*
 * Connects the main window's control clicks and exit request to the program's procedures. The
 * controller keeps a table of handlers keyed by control name. Two timers run: chrono_ fires every
 * 100 ms for the program's periodic procedures, and pending_ fires every 50 ms to run deferred
 * actions. A reset or an exit that arrives while program_.operations.busy is recorded instead, in
 * PendingActions.reset or in exitPending_. applyPending() or tick() carries it out once the
 * operation has ended. Every click and drop ends with afterEvent(), which wakes a waiting search
 * and then applies any pending action.
 */
#include "form1controller.h"

#include "analysis/drivesearch.h"
#include "analysis/droproad.h"
#include "analysis/listings.h"
#include "analysis/openproject.h"
#include "analysis/projectlist.h"
#include "analysis/update.h"
#include "mainwindow/form1window.h"
#include "mainwindow/startup.h"
#include "model/alerta.h"
#include "model/cleanuphooks.h"
#include "model/headers.h"
#include "model/reset.h"
#include "model/searchhooks.h"

#include <QCoreApplication>

namespace bw {

Form1Controller::Form1Controller(Program& program, Form1Window& window) : program_(program) {
  connect(&window, &Form1Window::controlClicked, this, &Form1Controller::clicked);
  connect(&window, &Form1Window::exitRequested, this, &Form1Controller::salir);
  connect(&chrono_, &QTimer::timeout, this, &Form1Controller::tick);
  chrono_.start(100);
  // Pending actions are also looked at between events, so they follow an
  // operation that a click on some other window or a drop started.
  pending_.setInterval(50);
  connect(&pending_, &QTimer::timeout, this, &Form1Controller::applyPending);
  pending_.start();

  Program& p = program_;
  on(QStringLiteral("AbrirFichero"), [&p] { analysis::AbrirFichero_Click(p); });
  on(QStringLiteral("cmdReset"), [this] { reset(); });
  on(QStringLiteral("cmdCancelar"), [&p] { cmdCancelar_Click(p); });
  on(QStringLiteral("cmdMinimizar"), [&p] { cmdMinimizar_Click(p); });
  on(QStringLiteral("TextDecode"), [&p] { TextDecode_Click(p); });
  on(QStringLiteral("ListPath"), [&p] { ListPath_Click(p); });
  on(QStringLiteral("ImageInfoVip"), [&p] { ImageInfoVip_Click(p); });
  on(QStringLiteral("ListProyectosInfo"), [&p] { ListProyectosInfo_Click(p); });
  on(QStringLiteral("CheckToolTips"), [&p] { CheckToolTips_Click(p); });
  on(QStringLiteral("SalvaListados"), [&p] { analysis::SalvaListados_Click(p); });
  on(QStringLiteral("ActualizarVip"), [&p] { analysis::ActualizarVip_Click(p); });
  // Makes a handler from a pointer to a CleanupHooks member. The hook is read at click time, so a
  // hook installed later is used, and an empty hook does nothing.
  const auto cleanup = [&p](std::function<void()> CleanupHooks::*hook) {
    return [&p, hook] {
      if (const auto& f = p.windows.get<CleanupHooks>().*hook) f();
    };
  };
  on(QStringLiteral("CommandBorrado"), cleanup(&CleanupHooks::CommandBorrado_Click));
  on(QStringLiteral("RecuperaBorrados"), cleanup(&CleanupHooks::RecuperaBorrados_Click));
  on(QStringLiteral("cmdPerdidos"), cleanup(&CleanupHooks::cmdPerdidos_Click));
  on(QStringLiteral("ListProyectos"), [&p] { analysis::ListProyectos_Click(p); });
  on(QStringLiteral("ListProyectos.DblClick"), [&p] { analysis::ListProyectos_DblClick(p); });
  // Registers both indexes of each label group under names such as "LabelCount(0)" and
  // "LabelCount(1)".
  for (int i = 0; i < 2; ++i) {
    on(QStringLiteral("LabelCount(%1)").arg(i), [&p, i] { LabelCount_Click(p, i); });
    on(QStringLiteral("LabelAdd(%1)").arg(i), [&p, i] { LabelAdd_Click(p, i); });
    on(QStringLiteral("LabelCheck(%1)").arg(i), [&p, i] { LabelCheck_Click(p, i); });
    on(QStringLiteral("LabelErase(%1)").arg(i), [&p, i] { LabelErase_Click(p, i); });
  }
}

void Form1Controller::on(const QString& name, Handler handler) { handlers_.insert(name, std::move(handler)); }

void Form1Controller::tick() {
  // A deferred exit takes precedence: once no operation is running, the exit finishes instead of
  // the timer procedures.
  if (exitPending_ && !program_.operations.busy) {
    terminarSalida();
    return;
  }
  TimerLap_Timer(program_);
  TimerActualizar_Timer(program_);
}

void Form1Controller::clicked(const QString& name) {
  if (const auto it = handlers_.constFind(name); it != handlers_.cend()) {
    // The handler is copied so the callable survives even if running it changes handlers_.
    const Handler handler = *it;  // a handler may set handlers
    handler();
  }
  // Runs even for a name with no handler, so pending work still follows any click.
  afterEvent();
}

void Form1Controller::afterEvent() {
  // A search waiting on the path chooser looks again at what it waits for.
  analysis::despertarEspera(program_);
  applyPending();
}

void Form1Controller::reset() {
  if (program_.operations.busy) {
    // The running operation, whichever it is, stops first; the reset follows
    // once it has ended.
    program_.form1.cancelar = true;
    program_.windows.get<PendingActions>().reset = true;
  } else {
    cmdReset_Click(program_);
  }
}

void Form1Controller::dropped(const std::optional<QStringList>& hostPaths) {
  analysis::ListProyectos_OLEDragDrop(program_, hostPaths);
  afterEvent();
}

void Form1Controller::applyPending() {
  // Nothing happens while an operation runs. The 50 ms timer tries again later.
  if (program_.operations.busy) return;
  if (PendingActions* pending = program_.windows.peek<PendingActions>(); pending && pending->reset) {
    // The flag is cleared before the reset runs, so one request leads to exactly one reset.
    pending->reset = false;
    cmdReset_Click(program_);
  }
  if (exitPending_) terminarSalida();
}

void Form1Controller::salir() {
  // quitting is set before the wake-up, so a search waiting on the path chooser sees it and can
  // unwind.
  program_.operations.quitting = true;
  analysis::despertarEspera(program_);
  if (program_.operations.busy) {
    // Inside a running operation's yield: it unwinds first.
    exitPending_ = true;
    return;
  }
  terminarSalida();
}

void Form1Controller::terminarSalida() {
  exitPending_ = false;
  // The exit can be reached from salir(), tick() and applyPending(). This guard makes sure
  // Salir_Click and the application exit run only once.
  if (exited_) return;
  exited_ = true;
  // The timers are stopped first, so no further tick or pending pass runs during shutdown.
  chrono_.stop();
  pending_.stop();
  Salir_Click(program_);
  QCoreApplication::exit(0);
}

}  // namespace bw

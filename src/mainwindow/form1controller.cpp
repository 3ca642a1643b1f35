#include "form1controller.h"

#include "analysis/drivesearch.h"
#include "analysis/droproad.h"
#include "analysis/listings.h"
#include "analysis/openproject.h"
#include "analysis/projectlist.h"
#include "analysis/update.h"
#include "cleanup/cleanup.h"
#include "cleanup/perdidos.h"
#include "mainwindow/form1window.h"
#include "model/alerta.h"
#include "model/headers.h"
#include "model/reset.h"
#include "model/searchhooks.h"
#include "mainwindow/startup.h"

#include <QCoreApplication>

#include <QRegularExpression>

namespace bw {

Form1Controller::Form1Controller(Program& program, Form1Window& window) : program_(program) {
  connect(&window, &Form1Window::controlClicked, this, &Form1Controller::clicked);
  connect(&window, &Form1Window::exitRequested, this, &Form1Controller::salir);
  connect(&chrono_, &QTimer::timeout, this, &Form1Controller::tick);
  chrono_.start(100);
}

void Form1Controller::tick() {
  if (exitPending_ && !program_.operations.busy) {
    terminarSalida();
    return;
  }
  TimerLap_Timer(program_);
  TimerActualizar_Timer(program_);
}

void Form1Controller::clicked(const QString& name) {
  dispatch(name);
  afterEvent();
}

void Form1Controller::afterEvent() {
  // A search waiting on the path chooser looks again at what it waits for.
  analysis::despertarEspera(program_);
  // A reset asked for during an operation follows once it has ended.
  if (!program_.operations.busy) {
    if (PendingActions* pending = program_.windows.peek<PendingActions>(); pending && pending->reset) {
      pending->reset = false;
      cmdReset_Click(program_);
    }
    if (exitPending_) terminarSalida();
  }
}

void Form1Controller::dropped(const std::optional<QStringList>& hostPaths) {
  analysis::ListProyectos_OLEDragDrop(program_, hostPaths);
  afterEvent();
}

void Form1Controller::salir() {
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
  if (exited_) return;
  exited_ = true;
  chrono_.stop();
  Salir_Click(program_);
  QCoreApplication::exit(0);
}

void Form1Controller::dispatch(const QString& name) {
  if (name == QStringLiteral("AbrirFichero")) {
    analysis::AbrirFichero_Click(program_);
    if (resetPending_ && !program_.operations.busy) {
      resetPending_ = false;
      cmdReset_Click(program_);
    }
  } else if (name == QStringLiteral("cmdReset")) {
    if (program_.operations.busy) {
      // The running operation stops first; the reset follows when it has.
      program_.form1.cancelar = true;
      resetPending_ = true;
    } else {
      cmdReset_Click(program_);
    }
  } else if (name == QStringLiteral("SalvaListados")) {
    analysis::SalvaListados_Click(program_);
  } else if (name == QStringLiteral("ListProyectos")) {
    analysis::ListProyectos_Click(program_);
  } else if (name == QStringLiteral("ListProyectos.DblClick")) {
    analysis::ListProyectos_DblClick(program_);
  } else if (name == QStringLiteral("ActualizarVip")) {
    analysis::ActualizarVip_Click(program_);
  } else if (name == QStringLiteral("cmdCancelar")) {
    cmdCancelar_Click(program_);
  } else if (name == QStringLiteral("TextDecode")) {
    TextDecode_Click(program_);
  } else if (name == QStringLiteral("ListPath")) {
    ListPath_Click(program_);
  } else if (name == QStringLiteral("ImageInfoVip")) {
    ImageInfoVip_Click(program_);
  } else if (name == QStringLiteral("ListProyectosInfo")) {
    ListProyectosInfo_Click(program_);
  } else if (name == QStringLiteral("CheckToolTips")) {
    CheckToolTips_Click(program_);
  } else if (name == QStringLiteral("CommandBorrado")) {
    cleanup::CommandBorrado_Click(program_);
  } else if (name == QStringLiteral("RecuperaBorrados")) {
    cleanup::RecuperaBorrados_Click(program_);
  } else if (name == QStringLiteral("cmdPerdidos")) {
    cleanup::perdidos::cmdPerdidos_Click(program_);
  } else {
    static const QRegularExpression header(QStringLiteral("^(LabelCount|LabelAdd|LabelCheck|LabelErase)\\(([01])\\)$"));
    const auto match = header.match(name);
    if (!match.hasMatch()) return;
    const int index = match.captured(2).toInt();
    const QString array = match.captured(1);
    if (array == QStringLiteral("LabelCount")) LabelCount_Click(program_, index);
    else if (array == QStringLiteral("LabelAdd")) LabelAdd_Click(program_, index);
    else if (array == QStringLiteral("LabelCheck")) LabelCheck_Click(program_, index);
    else LabelErase_Click(program_, index);
  }
}

}  // namespace bw

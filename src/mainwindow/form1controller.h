#pragma once
// Turns the main window's clicks into the program's procedures (the open
// road, reset, cancel, the headers' popup, the alert box) and ticks the two
// chronometers. No state of its own beyond a reset asked for while an
// operation runs.
#include "model/program.h"

#include <QObject>
#include <QStringList>
#include <optional>
#include <QTimer>

namespace bw {

class Form1Window;

class Form1Controller : public QObject {
  Q_OBJECT
 public:
  Form1Controller(Program& program, Form1Window& window);

  // A control of the main window was clicked, by its control name.
  void clicked(const QString& name);
  // The exit buttons (and the window manager's close): the running operation
  // stops at its next yield, then the settings are written and the program ends.
  void salir();
  // Files or folders dropped on the project list (host paths; nullopt when
  // the data was not a list of files).
  void dropped(const std::optional<QStringList>& hostPaths);

 private:
  void dispatch(const QString& name);
  // Wakes a waiting search, then carries out what waited for the operation's end.
  void afterEvent();
  void tick();

  Program& program_;
  QTimer chrono_;
  bool resetPending_ = false;
  bool exitPending_ = false;
  bool exited_ = false;
  void terminarSalida();
};

}  // namespace bw

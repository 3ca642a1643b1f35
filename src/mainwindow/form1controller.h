#pragma once
// Turns the main window's clicks into the program's procedures (the open
// road, reset, cancel, the headers' popup, the alert box, the check boxes)
// and ticks the two chronometers. Each clickable control has at most one
// handler, by control name; the windows built later add theirs with on().
// No state of its own beyond an exit asked for while an operation runs.
#include "model/program.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <optional>
#include <QTimer>
#include <functional>

namespace bw {

class Form1Window;

class Form1Controller : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<void()>;

  Form1Controller(Program& program, Form1Window& window);

  // Sets the handler of a control (replacing any earlier one).
  void on(const QString& name, Handler handler);
  bool handles(const QString& name) const { return handlers_.contains(name); }

  // A control of the main window was clicked, by its control name.
  void clicked(const QString& name);
  // The exit buttons (and the window manager's close): the running operation
  // stops at its next yield, then the settings are written and the program ends.
  void salir();
  // Files or folders dropped on the project list (host paths; nullopt when
  // the data was not a list of files).
  void dropped(const std::optional<QStringList>& hostPaths);

 private:
  // Wakes a waiting search, then carries out what waited for the operation's end.
  void afterEvent();
  void tick();
  void reset();
  // What waits for the running operation's end (a reset, the exit) runs
  // once no operation runs, whichever operation it was.
  void applyPending();
  void terminarSalida();

  Program& program_;
  QHash<QString, Handler> handlers_;
  QTimer chrono_;
  QTimer pending_;
  bool exitPending_ = false;
  bool exited_ = false;
};

}  // namespace bw

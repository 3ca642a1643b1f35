#pragma once
// Everything the program's windows and operations share: the main window's
// model, the window registry, the operation state and the ports.
#include "form1model.h"
#include "registry.h"
#include "platform/operation.h"
#include "platform/ports.h"

namespace bw {

struct Ports {
  platform::Pump* pump = nullptr;
  platform::Clock* clock = nullptr;
  platform::Dialogs* dialogs = nullptr;
  platform::TextMetrics* metrics = nullptr;
  platform::WallClock* wallClock = nullptr;
};

class Program {
 public:
  explicit Program(Ports ports) : ports(ports) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // A yielder for a loop of the running operation: it stops on `cancelar`
  // and when the program quits.
  platform::Yielder yielder(int checkEvery = 4096) {
    return platform::Yielder(*ports.pump, *ports.clock, &form1.cancelar, &operations, checkEvery);
  }
  // Starts an operation (busy guard; clears `cancelar`).
  std::optional<platform::Operation> startOperation(const QString& name) {
    return platform::Operation::start(operations, form1.cancelar, name);
  }

  Form1Model form1;
  WindowRegistry windows;
  platform::OperationState operations;
  Ports ports;
};

}  // namespace bw

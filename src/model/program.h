#pragma once
// Everything the program's windows and operations share: the main window's
// model, the window registry, the operation state and the ports.
#include "analysisstamp.h"
#include "platform/mediaengine.h"
#include "form1model.h"
#include "registry.h"
#include "platform/operation.h"
#include "platform/ports.h"
#include "platform/webbrowser.h"

#include <functional>
#include <memory>

namespace bw {

struct Ports {
  platform::Pump* pump = nullptr;
  platform::Clock* clock = nullptr;
  platform::Dialogs* dialogs = nullptr;
  platform::TextMetrics* metrics = nullptr;
  platform::WallClock* wallClock = nullptr;
  // Makes the one media engine when the media window loads; without it the
  // program plays nothing.
  std::function<std::unique_ptr<platform::MediaEngine>()> mediaEngine{};
  platform::WebBrowser* browser = nullptr;
};

class Program {
 public:
  // Installs the load side effects of the audio windows.
  explicit Program(Ports ports);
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
  // Projects rewritten since the analysis on show was taken: the clean-up
  // refuses to run until a new analysis.
  AnalysisStamp analysis;
  Ports ports;
  // The last volume given to `Player.Vol` (0 to 90): an engine made after an
  // unload of the media window starts at it.
  qint32 volume = 40;
};

}  // namespace bw

/*
 * Carries out the event pump, Yielder's time-based yield checks, and the start and end of the
 * single running operation on the shared OperationState.
 */
#include "operation.h"

#include <QCoreApplication>

namespace bw::platform {

void EventLoopPump::pump() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// A checkEvery below 1 is raised to 1, so step() then checks the clock on every call; the first
// interval counts from construction.
Yielder::Yielder(Pump& pump, const Clock& clock, const bool* cancel, const OperationState* state,
                 int checkEvery, qint64 intervalMs)
    : pump_(pump), clock_(clock), cancel_(cancel), state_(state),
      checkEvery_(checkEvery < 1 ? 1 : checkEvery), intervalMs_(intervalMs), last_(clock.nowMs()) {}

bool Yielder::yieldNow() {
  pump_.pump();
  last_ = clock_.nowMs();
  return !stopRequested();
}

bool Yielder::check() {
  if (clock_.nowMs() - last_ >= intervalMs_) return yieldNow();
  return !stopRequested();
}

std::optional<Operation> Operation::start(OperationState& state, bool& cancel, const QString& name) {
  if (state.busy || state.quitting) return std::nullopt;
  state.busy = true;
  state.running = name;
  cancel = false;
  return Operation(&state);
}

// A moved-from Operation holds a null state and leaves the flags alone, so only the last owner
// clears busy.
Operation::~Operation() {
  if (state_) {
    state_->busy = false;
    state_->running.clear();
  }
}

}  // namespace bw::platform

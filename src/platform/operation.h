#pragma once
// Long work on the one UI thread: yielding to the event loop by time, cancel,
// one operation at a time, and flags restored on every way out.
#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <optional>
#include <utility>

namespace bw::platform {

// Runs pending events (the message loop) once.
class Pump {
 public:
  virtual ~Pump() = default;
  virtual void pump() = 0;
};

// Monotonic milliseconds.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual qint64 nowMs() const = 0;
};

// The wall clock: local date and time, for dates written into files (the
// listings' and the deletion log's headers). `Clock` is monotonic.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual QDateTime localNow() const = 0;
};

// The real ones.
class SystemWallClock final : public WallClock {
 public:
  QDateTime localNow() const override { return QDateTime::currentDateTime(); }
};

class EventLoopPump final : public Pump {
 public:
  void pump() override;
};

class SteadyClock final : public Clock {
 public:
  SteadyClock() { timer_.start(); }
  qint64 nowMs() const override { return timer_.elapsed(); }

 private:
  QElapsedTimer timer_;
};

// The state shared by all operations of the program.
struct OperationState {
  bool busy = false;
  QString running;        // what runs, for messages
  bool quitting = false;  // set by the exit: running loops end at their next yield
};

// Placed inside long loops: step() counts and, every `checkEvery` steps,
// yields when `intervalMs` have passed since the last yield. It answers false
// once the loop must stop: the cancel flag is set or the program quits.
class Yielder {
 public:
  Yielder(Pump& pump, const Clock& clock, const bool* cancel, const OperationState* state,
          int checkEvery = 4096, qint64 intervalMs = 20);

  bool step() {
    if (++count_ < checkEvery_) return !stopRequested();
    count_ = 0;
    return check();
  }
  // Yields now, whatever the time.
  bool yieldNow();
  // Yields if the interval has passed.
  bool check();
  bool stopRequested() const { return (cancel_ && *cancel_) || (state_ && state_->quitting); }

 private:
  Pump& pump_;
  const Clock& clock_;
  const bool* cancel_;
  const OperationState* state_;
  int checkEvery_;
  qint64 intervalMs_;
  int count_ = 0;
  qint64 last_;
};

// Sets a variable for a scope and puts its former value back on every way out.
template <typename T>
class ScopedValue {
 public:
  ScopedValue(T& ref, T value) : ref_(ref), saved_(std::exchange(ref, std::move(value))) {}
  ~ScopedValue() { ref_ = std::move(saved_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& ref_;
  T saved_;
};

// One operation at a time. start() refuses while another runs; otherwise it
// marks the state busy and clears the cancel flag: a cancel belongs to the
// operation it interrupts.
class Operation {
 public:
  static std::optional<Operation> start(OperationState& state, bool& cancel, const QString& name);
  Operation(Operation&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
  Operation& operator=(Operation&&) = delete;
  Operation(const Operation&) = delete;
  ~Operation();

 private:
  explicit Operation(OperationState* state) : state_(state) {}
  OperationState* state_;
};

}  // namespace bw::platform

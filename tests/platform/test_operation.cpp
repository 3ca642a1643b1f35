// Long work on the UI thread: yields by time, cancel, one operation at a time.
#include "platform/operation.h"
#include "support/fakes.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace bw::platform;
using bw::test::ManualClock;
using bw::test::ScriptedPump;

namespace {

// Steps are checked every 10 and a yield needs the 20 ms interval to pass, so 1000 steps at time 0
// never pump; at 25 ms the next check, within 10 steps, pumps once.
TEST(Yielder, YieldsByTimeNotBySteps) {
  ScriptedPump pump;
  ManualClock clock;
  bool cancel = false;
  Yielder y(pump, clock, &cancel, nullptr, /*checkEvery=*/10, /*intervalMs=*/20);
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(y.step());
  EXPECT_EQ(pump.count, 0);  // no time passed: no yield
  clock.now = 25;
  for (int i = 0; i < 10; ++i) y.step();
  EXPECT_EQ(pump.count, 1);
}

TEST(Yielder, CancelAtTheNthYieldStopsTheLoop) {
  for (int n : {1, 3, 7}) {
    ScriptedPump pump;
    ManualClock clock;
    // With a check on each step and 50 ms per clock read, every step pumps; the nth pump sets
    // cancel, so that step returns false (n = 3: two steps true, the third false).
    clock.stepMs = 50;  // every check finds the interval passed
    bool cancel = false;
    pump.onPump = [&](int count) { if (count == n) cancel = true; };
    Yielder y(pump, clock, &cancel, nullptr, 1);
    int steps = 0;
    while (y.step()) ++steps;
    EXPECT_EQ(pump.count, n);
    EXPECT_EQ(steps, n - 1);
  }
}

TEST(Yielder, QuittingStopsEveryLoop) {
  ScriptedPump pump;
  ManualClock clock;
  OperationState state;
  // No cancel flag is given; the shared state's quitting alone makes step return false.
  Yielder y(pump, clock, nullptr, &state, 1);
  EXPECT_TRUE(y.step());
  state.quitting = true;
  EXPECT_FALSE(y.step());
}

TEST(Operation, OneAtATimeAndCancelBelongsToIt) {
  OperationState state;
  // Starting clears this stale cancel, so it cannot stop the new operation.
  bool cancel = true;  // left over from an earlier operation
  {
    auto first = Operation::start(state, cancel, QStringLiteral("decode"));
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(state.busy);
    EXPECT_FALSE(Operation::start(state, cancel, QStringLiteral("search")).has_value());
  }
  EXPECT_FALSE(state.busy);
  EXPECT_TRUE(Operation::start(state, cancel, QStringLiteral("search")).has_value());
  state.quitting = true;
  EXPECT_FALSE(Operation::start(state, cancel, QStringLiteral("after exit")).has_value());
}

TEST(Operation, FlagsComeBackAfterAnException) {
  // Unwinding through the throw must restore each scoped value and release the operation.
  OperationState state;
  bool cancel = false, decoding = false, cursor = false;
  try {
    auto op = Operation::start(state, cancel, QStringLiteral("decode"));
    ScopedValue<bool> d(decoding, true);
    ScopedValue<bool> c(cursor, true);
    EXPECT_TRUE(decoding && cursor);
    throw std::runtime_error("disk gone");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(decoding);
  EXPECT_FALSE(cursor);
  EXPECT_FALSE(state.busy);
}

}  // namespace

#pragma once
// A program on fake ports: scripted pump and dialogs, a manual clock and
// fixed-width text metrics.
#include "model/program.h"
#include "support/fakes.h"

namespace bw::test {

struct FakePorts {
  ScriptedPump pump;
  ManualClock clock;
  ScriptedDialogs dialogs;
  FakeTextMetrics metrics;
  FixedWallClock wallClock;
  Ports ports() { return Ports{&pump, &clock, &dialogs, &metrics, &wallClock}; }
};

struct FakeProgram : FakePorts {
  Program program{ports()};
};

}  // namespace bw::test

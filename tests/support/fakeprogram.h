#pragma once
// A program on fake ports: scripted pump and dialogs, a manual clock and
// fixed-width text metrics.
#include "model/program.h"
#include "support/fakemedia.h"
#include "support/fakes.h"

#include <memory>

namespace bw::test {

struct FakePorts {
  ScriptedPump pump;
  ManualClock clock;
  ScriptedDialogs dialogs;
  FakeTextMetrics metrics;
  FixedWallClock wallClock;
  // The media engine the media window made last (it owns it); nullptr before.
  RecordingMediaEngine* engine = nullptr;
  int enginesMade = 0;
  // Every call to every engine made, in order.
  std::shared_ptr<QStringList> engineJournal = std::make_shared<QStringList>();
  Ports ports() {
    return Ports{&pump, &clock, &dialogs, &metrics, &wallClock, [this]() -> std::unique_ptr<platform::MediaEngine> {
                   auto e = std::make_unique<RecordingMediaEngine>();
                   e->journal = engineJournal;
                   engine = e.get();
                   ++enginesMade;
                   return e;
                 }};
  }
};

struct FakeProgram : FakePorts {
  Program program{ports()};
};

}  // namespace bw::test

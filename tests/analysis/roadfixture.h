#pragma once
// A program over fake ports and a sandbox of drives C: and D:, for the tests
// of the open road.
#include "support/fakeprogram.h"
#include "support/sandbox.h"
#include "support/vipbuilder.h"

#include <QList>

namespace bw::test {

struct RoadFixture : FakePorts {
  DriveSandbox sandbox;
  std::unique_ptr<Program> program = fresh();

  std::unique_ptr<Program> fresh() { return std::make_unique<Program>(ports()); }

  // A project naming these audio paths. Without an end marker it is a MIDI
  // project, which names no audio: `audio` is not written then (a project
  // that lost its end marker but names audio was cut short; the tests of
  // such projects build their own bytes).
  void project(const QString& windowsPath, const QList<QByteArray>& audio, bool marker = true) {
    VipBuilder vip;
    vip.ownPath = windowsPath.toLatin1();
    if (marker)
      for (const QByteArray& a : audio) vip.bytes("\x01\x02").path(a);
    vip.bytes(QByteArray(8, '\x01'));
    vip.marker = marker;
    sandbox.writeFile(windowsPath, vip.build());
  }
  void audio(const QString& windowsPath, const QByteArray& bytes = "RIFF....WAVE") { sandbox.writeFile(windowsPath, bytes); }
  // The dialog answers with this project's host path.
  void choose(const QString& windowsPath) { dialogs.files.push_back(sandbox.host(windowsPath)); }
};

}  // namespace bw::test

// One application object for the audio windows' tests, on an offscreen screen
// of the size the program is tried on (1280 x 800), so that docked windows
// have the room they have on a real desktop.
#include "support/appenvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace {
[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new bw::test::ApplicationEnvironment<QApplication>("test_audiowindows", [] {
      const QString config = QDir::temp().filePath(QStringLiteral("bw-offscreen-%1.json").arg(getpid()));
      QFile f(config);
      if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1280, "height": 800,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
      qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=") + config.toLocal8Bit());
    }));
}  // namespace

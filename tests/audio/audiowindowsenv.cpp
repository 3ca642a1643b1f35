// One application object for the audio windows' tests, on an offscreen screen
// of the size the program is tried on (1280 x 800), so that docked windows
// have the room they have on a real desktop.
#include "support/appenvironment.h"
#include "support/offscreenscreen.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {
QTemporaryDir screenFolder;  // removed when the tests end
[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new bw::test::ApplicationEnvironment<QApplication>("test_audiowindows", [] {
      qputenv("QT_QPA_PLATFORM", bw::test::offscreenScreen(screenFolder.path(), 1280, 800));
    }));
}  // namespace

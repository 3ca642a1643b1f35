// One application object for the engine tests, on the GStreamer backend.
#include "support/appenvironment.h"

#include <QCoreApplication>

namespace {
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new bw::test::ApplicationEnvironment<QCoreApplication>(
        "test_engine", [] { qputenv("QT_MEDIA_BACKEND", "gstreamer"); }));
}  // namespace

// One core application object for the whole run, so waits can run an event loop.
#include "support/appenvironment.h"

#include <QCoreApplication>

namespace {
[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new bw::test::ApplicationEnvironment<QCoreApplication>("test_analysis"));
}  // namespace

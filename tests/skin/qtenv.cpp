// One application object for the whole run of the skin tests.
#include "support/appenvironment.h"

#include <QApplication>

namespace {
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new bw::test::ApplicationEnvironment<QApplication>("test_skin"));
}  // namespace

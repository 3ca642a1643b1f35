// One application object for the audio windows' tests.
#include <QApplication>
#include <gtest/gtest.h>

namespace {

class WidgetEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // These are static because QApplication keeps referring to argc and argv, which must outlive
    // it.
    static int argc = 1;
    static char name[] = "test_audiowindows";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  QApplication* app_ = nullptr;
};

// Registered during static initialisation; Google Test owns the environment and calls SetUp before
// the first test.
[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

}  // namespace

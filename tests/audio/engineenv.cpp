// One application object for the engine tests, on the GStreamer backend.
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class EngineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    static int argc = 1;
    static char name[] = "test_engine";
    static char* argv[] = {name, nullptr};
    app_ = new QCoreApplication(argc, argv);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  QCoreApplication* app_ = nullptr;
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace

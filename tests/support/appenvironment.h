#pragma once
// One Qt application object for a whole test run, made before the first test
// and deleted after the last, so tests can run event loops and make widgets.
// A test executable registers one in a source file of its own:
//   const auto* const kEnvironment =
//       ::testing::AddGlobalTestEnvironment(new bw::test::ApplicationEnvironment<QCoreApplication>("test_x"));
#include <QByteArray>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace bw::test {

template <typename App>
class ApplicationEnvironment : public ::testing::Environment {
 public:
  // `beforeApp` runs first, e.g. to set an environment variable Qt reads
  // when the application starts.
  explicit ApplicationEnvironment(const char* name, std::function<void()> beforeApp = {})
      : name_(name), beforeApp_(std::move(beforeApp)) {}

  void SetUp() override {
    if (beforeApp_) beforeApp_();
    argv_[0] = name_.data();
    app_ = std::make_unique<App>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  QByteArray name_;
  std::function<void()> beforeApp_;
  int argc_ = 1;
  char* argv_[2] = {nullptr, nullptr};
  std::unique_ptr<App> app_;
};

}  // namespace bw::test

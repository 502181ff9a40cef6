// The widget tests need one application object for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

namespace lunesk {

namespace {

class QtEnvironment : public testing::Environment {
 public:
  void SetUp() override { app_ = new QApplication(argc_, argv_); }
  void TearDown() override { delete app_; }

 private:
  int argc_ = 1;
  char name_[16] = "terminal_test";
  char* argv_[2] = {name_, nullptr};
  QApplication* app_ = nullptr;
};

const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

}  // namespace lunesk

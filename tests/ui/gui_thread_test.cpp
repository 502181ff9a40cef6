// Tasks handed to the GUI thread: from other threads at once, and from the
// GUI thread itself after a delay, as the serial port's stream ticks are.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/ui/application.h"
#include "tests/support/eventually.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(GuiThread, DelayedTasksRunOnTheGuiThreadOnceTheirTimeHasCome) {
  const std::thread::id gui = std::this_thread::get_id();
  std::vector<int> ran;
  bool all_on_gui = true;
  Clock::duration late_after{};
  const Clock::time_point start = Clock::now();
  auto note = [&](int task) {
    ran.push_back(task);
    all_on_gui = all_on_gui && std::this_thread::get_id() == gui;
  };
  Application->PostAfter(std::chrono::milliseconds(30), [&] {
    late_after = Clock::now() - start;
    note(2);
  });
  Application->PostAfter(std::chrono::microseconds(0), [&] { note(1); });
  std::thread([&] { Application->Post([&] { note(0); }); }).join();

  ASSERT_EVENTUALLY(ran.size() == 3);
  EXPECT_EQ(ran.back(), 2);
  EXPECT_TRUE(all_on_gui);
  EXPECT_GE(late_after, std::chrono::milliseconds(29));  // whole milliseconds, rounded
}

}  // namespace

// Tasks handed to the GUI thread: from other threads at once, and from the
// GUI thread itself after a delay.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/ui/application.h"
#include "tests/support/eventually.h"
#include "tests/ui/posted_tasks.h"

namespace lunesk {

namespace {

TEST(GuiThread, DelayedTasksRunOnTheGuiThreadOnceTheirTimeHasCome) {
  PostedTaskNotes tasks(*Application);
  ASSERT_EVENTUALLY(tasks.AllRan());
  EXPECT_EQ(tasks.ran.back(), 2);
  EXPECT_TRUE(tasks.all_on_gui);
  EXPECT_GE(tasks.late_after, std::chrono::milliseconds(29));  // whole milliseconds, rounded
}

}  // namespace

}  // namespace lunesk

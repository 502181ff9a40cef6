// Tasks handed to the GUI thread from other threads run there.
#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "tests/support/eventually.h"
#include "tests/ui/posted_tasks.h"

namespace lunesk {

namespace {

TEST(GuiThread, TasksPostedFromAnotherThreadRunOnTheGuiThread) {
  PostedTaskNotes tasks(*Application);
  ASSERT_EVENTUALLY(tasks.AllRan());
  EXPECT_TRUE(tasks.all_on_gui);
}

}  // namespace

}  // namespace lunesk

#pragma once
// The application's message loop: window messages, Tab between the controls,
// and the tasks of other threads.
#include "platform/ui/win32/gui_task_queue.h"

namespace lunesk {

// Runs until WM_QUIT; returns its exit code.
int RunMessageLoop(GuiTaskQueue& tasks);

// One message as the loop handles it: Tab moves the focus, keys are made
// into characters, and the message goes to its window.
void HandleMessage(const MSG& message);

}  // namespace lunesk

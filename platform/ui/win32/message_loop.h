#pragma once
// The application's message loop: window messages, Tab between the controls,
// and the tasks of other threads.
#include "platform/ui/win32/gui_task_queue.h"

// Runs until WM_QUIT; returns its exit code.
int RunMessageLoop(GuiTaskQueue& tasks);

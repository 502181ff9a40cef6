/*
 * Waits for the tasks' event and for messages together, so a task runs even when its wake message
 * could not be posted.
 */
#include "platform/ui/win32/message_loop.h"

#include "platform/ui/win32/tab_keys.h"

namespace lunesk {

void HandleMessage(const MSG& message) {
  if (MoveFocusByTab(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int RunMessageLoop(GuiTaskQueue& tasks) {
  const HANDLE wake = tasks.Event();
  for (;;) {
    // MWMO_INPUTAVAILABLE also returns for messages already seen but still queued, which would
    // otherwise wait for new input.
    if (MsgWaitForMultipleObjectsEx(1, &wake, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0) {
      tasks.RunPending();
    }
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
      HandleMessage(message);
    }
  }
}

}  // namespace lunesk

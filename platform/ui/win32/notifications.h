#pragma once
// A system control tells its parent what the user did (WM_COMMAND); the
// parent hands that back to the control it concerns.
#include <windows.h>

#include <functional>

namespace lunesk {

// `listener` hears the notification codes of `control` for its life.
void ListenToNotifications(HWND control, std::function<void(WORD code)> listener);

// Called by a holder on WM_COMMAND from a child control.
void Notify(HWND control, WORD code);

}  // namespace lunesk

#pragma once
// Our own say over a system control's messages, before its window procedure.
#include <windows.h>

#include <functional>
#include <optional>

namespace lunesk {

// Returns a result to answer the message itself, or nothing to let the
// control's own procedure have it.
using MessageHook = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

// Puts `hook` in front of the window's procedure for the window's life.
void HookMessages(HWND window, MessageHook hook);

// The control's own procedure, for a hook that acts around it.
LRESULT PassOn(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace lunesk

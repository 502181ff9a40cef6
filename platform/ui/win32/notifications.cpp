/*
 * Keeps one listener for each control handle in a process-wide map, so that a code reported
 * through the control's parent finds its way back to the control's own code.
 */
#include "platform/ui/win32/notifications.h"

#include <unordered_map>

#include "platform/ui/win32/subclass.h"

namespace lunesk {

namespace {
std::unordered_map<HWND, std::function<void(WORD)>>& Listeners() {
  static std::unordered_map<HWND, std::function<void(WORD)>> listeners;
  return listeners;
}
}  // namespace

void ListenToNotifications(HWND control, std::function<void(WORD code)> listener) {
  Listeners()[control] = std::move(listener);
  HookMessages(control, [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // The system reuses window handles; an entry left behind would hand a later window's codes to
    // this listener.
    if (message == WM_DESTROY) Listeners().erase(window);
    return std::nullopt;
  });
}

void Notify(HWND control, WORD code) {
  const auto found = Listeners().find(control);
  if (found == Listeners().end()) return;
  const std::function<void(WORD)> listener = found->second;  // it may end the control
  listener(code);
}

}  // namespace lunesk

/*
 * Puts a heap-held hook before a window's procedure through the common controls' subclass chain
 * and frees it with the window.
 */
#include "platform/ui/win32/subclass.h"

#include <commctrl.h>

namespace lunesk {

namespace {

LRESULT CALLBACK HookProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id, DWORD_PTR data) {
  auto* hook = reinterpret_cast<MessageHook*>(data);
  // The last message a window gets: the hook is not asked about it, and nothing may call the hook
  // after the delete.
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, HookProc, id);
    delete hook;
    return DefSubclassProc(window, message, wparam, lparam);
  }
  if (std::optional<LRESULT> result = (*hook)(window, message, wparam, lparam)) return *result;
  return DefSubclassProc(window, message, wparam, lparam);
}

}  // namespace

void HookMessages(HWND window, MessageHook hook) {
  auto* owned = new MessageHook(std::move(hook));
  // The hook's own address serves as id, so several hooks can sit on one window.
  SetWindowSubclass(window, HookProc, reinterpret_cast<UINT_PTR>(owned), reinterpret_cast<DWORD_PTR>(owned));
}

LRESULT PassOn(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefSubclassProc(window, message, wparam, lparam);
}

}  // namespace lunesk

/*
 * Creates the child windows that controls are built on, at no size until they are placed, and
 * tells a window's class by its name.
 */
#include "platform/ui/win32/child_window.h"

#include "platform/sys/win32/created_window.h"
#include "platform/ui/win32/window_font.h"
#include "platform/ui/win_control.h"

namespace lunesk {

HWND NewChildWindow(TWinControl* parent, const wchar_t* window_class, DWORD style, DWORD ex_style) {
  HWND window =
      CheckCreated(CreateWindowExW(ex_style, window_class, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0,
                                   0, 0, parent->Widget(), nullptr, GetModuleHandleW(nullptr), nullptr));
  UseWindowFont(window);
  return window;
}

bool HasClass(HWND window, const wchar_t* window_class) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  // Case is ignored, as the system does with class names.
  return lstrcmpiW(name, window_class) == 0;
}

}  // namespace lunesk

/*
 * Answers the messages that holder windows have in common, and returns an empty result for those
 * the window's own procedure must deal with. Erasing and the captions' backgrounds take the same
 * brush, so that captions blend into their holder.
 */
#include "platform/ui/win32/holder_window.h"

#include "platform/ui/win32/brushes.h"
#include "platform/ui/win32/child_window.h"
#include "platform/ui/win32/control_registry.h"
#include "platform/ui/win32/notifications.h"
#include "platform/ui/win_control.h"

namespace lunesk {

namespace {

// nullptr for a window without a control, as while it is being created, and for a control that is
// not a holder.
TWinControl* HolderOf(HWND window) { return dynamic_cast<TWinControl*>(ControlOf(window)); }

TColor ColorOf(HWND window) {
  const TControl* holder = ControlOf(window);
  return holder ? holder->Color() : clBtnFace;
}

// Captions and tick boxes show the colour of what they stand on; edit boxes
// keep the system's own.
std::optional<LRESULT> ChildColors(HWND window, HDC dc, HWND child) {
  if (HasClass(child, L"Edit") || HasClass(child, L"ComboBox")) return std::nullopt;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  // The system fills the child's background with the returned brush, and the transparent mode
  // keeps the text from painting a box of its own over it.
  return reinterpret_cast<LRESULT>(BrushFor(ColorOf(window)));
}

LRESULT Erase(HWND window, HDC dc) {
  RECT rect{};
  GetClientRect(window, &rect);
  FillRect(dc, &rect, BrushFor(ColorOf(window)));
  // Nonzero tells the system that the background is done.
  return 1;
}

}  // namespace

std::optional<LRESULT> HandleHolderMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      // lparam is the window of the control that notifies; commands from a menu or an accelerator
      // carry 0 there and are dropped.
      if (lparam) Notify(reinterpret_cast<HWND>(lparam), HIWORD(wparam));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return ChildColors(window, reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_ERASEBKGND:
      return Erase(window, reinterpret_cast<HDC>(wparam));
    case WM_SIZE:
      if (TWinControl* holder = HolderOf(window)) holder->Realign();
      return 0;
    default:
      return std::nullopt;
  }
}

void RegisterHolderClass(const wchar_t* name, WNDPROC procedure, UINT style) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.style = style;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = name;
  window_class.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  RegisterClassExW(&window_class);
}

}  // namespace lunesk

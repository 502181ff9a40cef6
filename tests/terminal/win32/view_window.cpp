#include "tests/terminal/win32/view_window.h"

namespace lunesk {

namespace {

constexpr wchar_t kFrameClass[] = L"LuneskTestFrame";

void RegisterFrameClass() {
  static const bool done = [] {
    WNDCLASSEXW frame{};
    frame.cbSize = sizeof frame;
    frame.lpfnWndProc = ::DefWindowProcW;
    frame.hInstance = ::GetModuleHandleW(nullptr);
    frame.lpszClassName = kFrameClass;
    return ::RegisterClassExW(&frame) != 0;
  }();
  (void)done;
}

}  // namespace

ViewWindow::ViewWindow(int width, int height, bool shown) {
  RegisterFrameClass();
  frame_ = ::CreateWindowExW(0, kFrameClass, L"terminal test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10, 10,
                             width + 100, height + 100, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  view_ = new TerminalView(frame_);
  // The view's window, border included, so that its client area is as asked.
  RECT outer{0, 0, width, height};
  ::AdjustWindowRectEx(&outer, WS_CHILD | WS_VSCROLL, FALSE, WS_EX_CLIENTEDGE);
  outer.right += ::GetSystemMetrics(SM_CXVSCROLL);
  ::MoveWindow(view_->Handle(), 0, 0, outer.right - outer.left, outer.bottom - outer.top, TRUE);
  // Showing a window waits for the X server's word (seconds without a
  // window manager), so only the tests of what reaches the screen do.
  if (shown) {
    ::ShowWindow(frame_, SW_SHOW);
    ::UpdateWindow(frame_);
  }
  ::SetFocus(view_->Handle());
  PumpMessages();
}

}  // namespace lunesk

#pragma once
// A terminal view in a real top-level window, for the Win32 view's tests,
// and the message pump that drives it.
#include "platform/sys/win32/windows_api.h"

#include <chrono>
#include <functional>

#include "platform/ui/terminal/win32/terminal_view.h"
#include "tests/support/wait.h"

namespace lunesk {

// Runs every message waiting in this thread's queue, as the program's message
// loop does, typed keys turned into characters by the keyboard layout.
inline void PumpMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// Pumps until `done` holds; false when it does not within the patience.
inline bool PumpUntil(const std::function<bool()>& done) {
  return Eventually(done, kPatience, [] {
    PumpMessages();
    ::Sleep(2);
  });
}

// The vertical scroll bar's range, page and position.
inline SCROLLINFO ScrollBarOf(HWND window) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ::GetScrollInfo(window, SB_VERT, &info);
  return info;
}

class ViewWindow {
 public:
  // A window whose client area the view fills: `width` by `height` pixels.
  // Hidden unless asked: the view works the same either way.
  explicit ViewWindow(int width = 400, int height = 300, bool shown = false);
  ~ViewWindow() { ::DestroyWindow(frame_); }
  ViewWindow(const ViewWindow&) = delete;
  ViewWindow& operator=(const ViewWindow&) = delete;

  TerminalView& view() { return *view_; }
  HWND handle() { return view_->Handle(); }

 private:
  HWND frame_ = nullptr;
  TerminalView* view_ = nullptr;  // owned by its window
};

}  // namespace lunesk

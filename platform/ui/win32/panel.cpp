/*
 * Makes the panel's child window and paints its bevel. The window procedure offers each message to
 * the shared holder code first and paints only when that gives no result. The bevel's DrawEdge
 * flag travels in the window's user data, so painting needs no TPanel object.
 */
#include "platform/ui/panel.h"

#include "platform/ui/win32/child_window.h"
#include "platform/ui/win32/holder_window.h"

namespace lunesk {

namespace {

const wchar_t kPanelClass[] = L"LuneskPanel";

// The panel's bevel, as DrawEdge draws it; kept with the window.
UINT Edge(HWND window) { return static_cast<UINT>(GetWindowLongPtrW(window, GWLP_USERDATA)); }
UINT EdgeFor(TBevelCut cut) { return cut == bvRaised ? BDR_RAISEDINNER : cut == bvLowered ? BDR_SUNKENOUTER : 0; }

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT rect{};
  GetClientRect(window, &rect);
  if (UINT edge = Edge(window)) DrawEdge(dc, &rect, edge, BF_RECT);
  EndPaint(window, &paint);
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (std::optional<LRESULT> result = HandleHolderMessage(window, message, wparam, lparam)) return *result;
  if (message == WM_PAINT) {
    Paint(window);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

HWND NewPanelWindow(TWinControl* parent) {
  // The comma expression runs the registration once, before the first window of this class is
  // created, and gives the static its value.
  static const bool registered = (RegisterHolderClass(kPanelClass, PanelProc, CS_HREDRAW | CS_VREDRAW), true);
  (void)registered;
  HWND window = NewChildWindow(parent, kPanelClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
  SetWindowLongPtrW(window, GWLP_USERDATA, EdgeFor(bvRaised));
  return window;
}

}  // namespace

TPanel::TPanel(TWinControl* parent) : TWinControl(parent, NewPanelWindow(parent)) { ApplyColor(); }

void TPanel::SetBevelOuter(TBevelCut cut) {
  bevel_ = cut;
  SetWindowLongPtrW(Widget(), GWLP_USERDATA, EdgeFor(cut));
  // Erases the background too, since with no bevel Paint draws nothing over the old edge.
  InvalidateRect(Widget(), nullptr, TRUE);
  Realign();
}

}  // namespace lunesk

// A form on Win32. Its sizes are in 96-dpi units like every control's,
// scaled to the DPI the window is laid out at (dpi_scale.h).
#include "platform/ui/form.h"

#include "platform/sys/win32/dpi_scale.h"
#include "platform/ui/bevel.h"
#include "platform/ui/dispatcher.h"
#include "platform/ui/win32/application_window.h"
#include "platform/ui/win32/control_registry.h"
#include "platform/ui/win32/form_window.h"
#include "platform/ui/win32/wide_text.h"
#include "platform/ui/window_bounds.h"

namespace lunesk {

namespace {

RECT OuterRectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

RECT WorkArea(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return monitor.rcWork;
}

void Resize(HWND window, int width, int height) {
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A frame lies beneath the controls it frames. A new child window goes
// beneath its siblings, so frames are lowered once all controls exist.
void LowerFrames(const TWinControl& holder) {
  for (TControl* control : holder.Controls()) {
    if (dynamic_cast<TBevel*>(control)) {
      SetWindowPos(control->Widget(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else if (const auto* inner = dynamic_cast<const TWinControl*>(control)) {
      LowerFrames(*inner);
    }
  }
}

}  // namespace

TForm::TForm() : TWinControl(nullptr, NewFormWindow()) {}

TForm::~TForm() {
  // Controls go with their windows; no message may reach them meanwhile.
  DetachControl(Widget());
  DestroyWindow(Widget());
}

std::string TForm::Caption() const { return WindowAnsiText(Widget()); }
void TForm::SetCaption(const std::string& caption) { SetWindowAnsiText(Widget(), caption); }

// In pixels: the frame is the system's, drawn at the window's DPI.
int TForm::FrameExtraWidth() const {
  RECT client{};
  GetClientRect(Widget(), &client);
  const RECT outer = OuterRectOf(Widget());
  return outer.right - outer.left - client.right;
}
int TForm::FrameExtraHeight() const {
  RECT client{};
  GetClientRect(Widget(), &client);
  const RECT outer = OuterRectOf(Widget());
  return outer.bottom - outer.top - client.bottom;
}

int TForm::Width() const {
  const RECT rect = OuterRectOf(Widget());
  return ToUnits(Widget(), rect.right - rect.left);
}
int TForm::Height() const {
  const RECT rect = OuterRectOf(Widget());
  return ToUnits(Widget(), rect.bottom - rect.top);
}

void TForm::SetWidth(int width) { SetOuterSize(width, Height()); }
void TForm::SetHeight(int height) { SetOuterSize(Width(), height); }

// Any size, however large or small, leaves a window that fits the screen it
// is on and still shows its frame; one that would reach past the screen's
// edge is moved in (see window_bounds.h).
void TForm::SetOuterSize(int width, int height) {
  const RECT area = WorkArea(Widget());
  const RECT now = OuterRectOf(Widget());
  const WindowRect wanted{now.left, now.top, ToPixels(Widget(), width), ToPixels(Widget(), height)};
  const WindowRect placed = PlacedOuterRect(wanted, {FrameExtraWidth(), FrameExtraHeight()},
                                            {area.left, area.top, area.right - area.left, area.bottom - area.top});
  SetWindowPos(Widget(), nullptr, placed.left, placed.top, placed.width, placed.height, SWP_NOZORDER | SWP_NOACTIVATE);
  Realign();
}

void TForm::SetClientSize(int width, int height) {
  RECT rect{0, 0, ToPixels(Widget(), width), ToPixels(Widget(), height)};
  AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongW(Widget(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(Widget(), GWL_EXSTYLE)));
  Resize(Widget(), rect.right - rect.left, rect.bottom - rect.top);
  Realign();
}

// The program's own icon, from its resources, whatever picture is named.
void TForm::SetIcon(const std::string&) { UseProgramIcon(Widget()); }

void TForm::FinishCreate() {
  LowerFrames(*this);
  ApplyTabOrder();
  if (OnCreate) RunHandler([this] { OnCreate(this); });
}

// Tab follows TabSequence itself (see tab_keys.h); nothing to chain here.
void TForm::ApplyTabOrder() {}

void TForm::Show() {
  const bool first = !shown_;
  if (first && position_ == poScreenCenter) PlaceOnScreen();
  if (first) ShowApplicationWindow();  // the taskbar entry comes with the first form
  // The first show follows the launcher's request (maximised, minimised).
  ShowWindow(Widget(), first ? SW_SHOWDEFAULT : SW_SHOW);
  UpdateWindow(Widget());
  HandleFirstShow();
  if (GetActiveWindow() == Widget()) HandleFirstActivation();
}

void TForm::Close() { PostMessageW(Widget(), WM_CLOSE, 0, 0); }

void TForm::PlaceOnScreen() {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const RECT outer = OuterRectOf(Widget());
  const int left = area.left + (area.right - area.left - (outer.right - outer.left)) / 2;
  const int top = area.top + (area.bottom - area.top - (outer.bottom - outer.top)) / 2;
  SetWindowPos(Widget(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TForm::HandleCloseRequest() {
  TCloseAction action = caFree;
  if (OnClose && !RunHandler([&] { OnClose(this, action); })) return false;
  if (action == caNone) return false;
  ShowWindow(Widget(), SW_HIDE);
  if (OnClosed) PostClosed(Widget());
  return true;
}

void TForm::HandleFirstShow() {
  if (shown_) return;
  shown_ = true;
  for (TControl* control : TabSequence()) {
    if (control->CanFocus()) {
      KeepFocus(Widget(), control->Widget());
      break;
    }
  }
  // A desktop that does not activate new windows still gets the first
  // activation, a moment after the window appeared.
  StartActivationFallback(Widget(), kActivationFallbackMs);
}

// Later activations (after a message box, or switching back from another
// program) raise nothing.
void TForm::HandleFirstActivation() {
  if (activated_ || !shown_) return;
  activated_ = true;
  if (OnActivate) RunHandler([this] { OnActivate(this); });
}

}  // namespace lunesk

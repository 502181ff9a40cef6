// A control on Win32: a window, placed, shown and coloured. Places are in
// 96-dpi units, scaled to the window's DPI (dpi_scale.h).
#include "platform/ui/control.h"

#include <windows.h>

#include "platform/sys/win32/dpi_scale.h"
#include "platform/ui/win32/child_window.h"
#include "platform/ui/win32/control_registry.h"
#include "platform/ui/win_control.h"

namespace lunesk {

namespace {

// A combo box's window is as tall as its dropped-down list; the height it is
// given is that of its text field, and the list hangs below it.
constexpr int kListHeight = 200;
constexpr int kFieldFrame = 6;  // the field's frame and margins above and below the text

// In 96-dpi units; the size is scaled on its own, so that it comes back as
// it was placed whatever the rounding of the edges.
RECT PlaceInParent(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) {
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  }
  const int left = ToUnits(window, rect.left), top = ToUnits(window, rect.top);
  return {left, top, left + ToUnits(window, rect.right - rect.left), top + ToUnits(window, rect.bottom - rect.top)};
}

}  // namespace

TControl::TControl(TWinControl* parent, NativeControl widget) : parent_(parent), widget_(widget) {
  AttachControl(widget_, this);
  if (parent_) parent_->AddChild(this);
}

void TControl::Place(int left, int top, int width, int height) {
  const auto pixels = [this](int units) { return ToPixels(widget_, units); };
  if (HasClass(widget_, L"ComboBox")) {
    SendMessageW(widget_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), pixels(height) - pixels(kFieldFrame));
    MoveWindow(widget_, pixels(left), pixels(top), pixels(width), pixels(height) + pixels(kListHeight), TRUE);
    return;
  }
  MoveWindow(widget_, pixels(left), pixels(top), pixels(width), pixels(height), TRUE);
}

int TControl::Left() const { return PlaceInParent(widget_).left; }
int TControl::Top() const { return PlaceInParent(widget_).top; }
int TControl::Width() const {
  const RECT rect = PlaceInParent(widget_);
  return rect.right - rect.left;
}
int TControl::Height() const {
  const RECT rect = PlaceInParent(widget_);
  return rect.bottom - rect.top;
}

// The system greys a disabled window's own drawing, but not the windows
// inside it: those are disabled one by one (ShowEnabledState).
void TControl::ShowEnabled(bool enabled) { EnableWindow(widget_, enabled); }
bool TControl::Visible() const { return IsWindowVisible(widget_); }
void TControl::SetVisible(bool visible) { ShowWindow(widget_, visible ? SW_SHOWNA : SW_HIDE); }

// The holder paints its own background and that of the captions on it.
void TControl::ApplyColor() { RedrawWindow(widget_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN); }

// Captions, frames and holders never take the focus.
bool TControl::CanFocus() const {
  const bool focusable = !HasClass(widget_, L"Static") && !dynamic_cast<const TWinControl*>(this);
  return focusable && ShownEnabled() && IsWindowVisible(widget_);
}
void TControl::SetFocus() { ::SetFocus(widget_); }
bool TControl::Focused() const {
  HWND focus = GetFocus();
  return focus && (focus == widget_ || IsChild(widget_, focus));
}

}  // namespace lunesk

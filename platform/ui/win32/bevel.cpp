#include "platform/ui/bevel.h"

#include "platform/ui/win32/brushes.h"
#include "platform/ui/win32/child_window.h"
#include "platform/ui/win32/subclass.h"
#include "platform/ui/win_control.h"

namespace lunesk {

namespace {

// The frame draws its lines alone; inside it shows the holder's colour.
std::optional<LRESULT> FillInside(TBevel* bevel, HWND window, UINT message, WPARAM wparam) {
  if (message != WM_ERASEBKGND) return std::nullopt;
  RECT rect{};
  GetClientRect(window, &rect);
  FillRect(reinterpret_cast<HDC>(wparam), &rect, BrushFor(bevel->Parent() ? bevel->Parent()->Color() : clBtnFace));
  return 1;
}

}  // namespace

// An etched frame; the form lays it beneath the controls it frames. A static
// control lets the mouse through.
TBevel::TBevel(TWinControl* parent) : TControl(parent, NewChildWindow(parent, L"Static", SS_ETCHEDFRAME)) {
  HookMessages(Widget(), [this](HWND window, UINT message, WPARAM wparam, LPARAM) {
    return FillInside(this, window, message, wparam);
  });
  SetShape(bsBox, bvLowered);
}

void TBevel::SetShape(TBevelShape shape, TBevelCut style) {
  shape_ = shape;
  style_ = style;
  InvalidateRect(Widget(), nullptr, TRUE);
}

}  // namespace lunesk

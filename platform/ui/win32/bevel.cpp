#include "platform/ui/bevel.h"

#include "platform/ui/win32/child_window.h"

// An etched frame that paints its lines alone, beneath the controls it
// frames; a static control lets the mouse through.
TBevel::TBevel(TWinControl* parent) : TControl(parent, NewChildWindow(parent, L"Static", SS_ETCHEDFRAME)) {
  SetWindowPos(Widget(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetShape(bsBox, bvLowered);
}

void TBevel::SetShape(TBevelShape shape, TBevelCut style) {
  shape_ = shape;
  style_ = style;
  InvalidateRect(Widget(), nullptr, TRUE);
}

// A holder on Win32: the size of its window's client area, in 96-dpi units.
// Its window procedure re-aligns the children when the size changes
// (holder_window.h).
#include "platform/ui/win_control.h"

#include <windows.h>

#include "platform/sys/win32/dpi_scale.h"

namespace lunesk {

TWinControl::TWinControl(TWinControl* parent, NativeControl widget) : TControl(parent, widget) {}

int TWinControl::ClientWidth() const {
  RECT rect{};
  GetClientRect(Widget(), &rect);
  return ToUnits(Widget(), rect.right);
}

int TWinControl::ClientHeight() const {
  RECT rect{};
  GetClientRect(Widget(), &rect);
  return ToUnits(Widget(), rect.bottom);
}

}  // namespace lunesk

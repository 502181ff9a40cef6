// The memo on Win32: the terminal view's window, its font and colours.
#include "platform/ui/memo.h"

#include "platform/sys/win32/windows_api.h"

#include "platform/ui/terminal/win32/terminal_view.h"
#include "platform/ui/win_control.h"

namespace lunesk {

namespace {

// A system colour (its index in the low byte, the top bit set) as the
// desktop shows it now; any other as it is.
COLORREF ToColorRef(TColor color) {
  if (color < 0) return ::GetSysColor(color & 0xFF);
  return static_cast<COLORREF>(color);
}

}  // namespace

TMemo::TMemo(TWinControl* parent) : TControl(parent, (new TerminalView(parent->Widget()))->Handle()) {
  view_ = TerminalView::FromHandle(Widget());
  HookView();
}

void TMemo::SetFont(const std::string& family, int pixel_height, TColor color) {
  View().SetFont(family, pixel_height);
  font_color_ = color;
  ApplyColor();
}

std::string TMemo::FontName() const { return View().FontName(); }
int TMemo::FontPixelHeight() const { return View().FontPixelHeight(); }

void TMemo::ApplyColor() { View().SetColors(ToColorRef(Color()), ToColorRef(font_color_)); }

}  // namespace lunesk

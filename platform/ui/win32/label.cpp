#include "platform/ui/label.h"

#include "platform/ui/win32/child_window.h"
#include "platform/ui/win32/wide_text.h"
#include "platform/ui/win32/window_font.h"

namespace lunesk {

// A static control without SS_NOTIFY lets the mouse through to what is beneath.
TLabel::TLabel(TWinControl* parent) : TControl(parent, NewChildWindow(parent, L"Static", SS_LEFT | SS_NOPREFIX)) {}

std::string TLabel::Caption() const { return WindowAnsiText(Widget()); }

void TLabel::SetCaption(const std::string& caption) {
  const std::wstring text = ToWide(caption);
  SetWindowTextW(Widget(), text.c_str());
  Place(Left(), Top(), TextWidth(Widget(), text.c_str()), Height());
}

}  // namespace lunesk

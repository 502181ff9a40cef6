#include "platform/ui/button.h"

#include "platform/ui/dispatcher.h"
#include "platform/ui/win32/child_window.h"
#include "platform/ui/win32/notifications.h"
#include "platform/ui/win32/subclass.h"
#include "platform/ui/win32/wide_text.h"

namespace lunesk {

namespace {

bool ModifierDown() { return GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0; }

// A focused button clicks on Enter as on Space, without being the window's
// default button: no dialog manager ever makes it one.
std::optional<LRESULT> EnterClicks(TButton* button, UINT message, WPARAM wparam) {
  if (message == WM_KEYDOWN && wparam == VK_RETURN && !ModifierDown()) {
    button->Click();
    return 0;
  }
  if (message == WM_CHAR && (wparam == '\r' || wparam == '\n')) return 0;  // no beep
  if (message == WM_GETDLGCODE) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  return std::nullopt;
}

}  // namespace

TButton::TButton(TWinControl* parent)
    : TControl(parent, NewChildWindow(parent, L"Button", WS_TABSTOP | BS_PUSHBUTTON)) {
  ListenToNotifications(Widget(), [this](WORD code) {
    if (code == BN_CLICKED) Click();
  });
  HookMessages(Widget(),
               [this](HWND, UINT message, WPARAM wparam, LPARAM) { return EnterClicks(this, message, wparam); });
}

std::string TButton::Caption() const { return WindowAnsiText(Widget()); }
void TButton::SetCaption(const std::string& caption) { SetWindowAnsiText(Widget(), caption); }

void TButton::Click() {
  if (OnClick) RunHandler([this] { OnClick(this); });
}

}  // namespace lunesk

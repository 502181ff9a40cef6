#include "platform/ui/check_box.h"

#include "platform/ui/dispatcher.h"
#include "platform/ui/win32/child_window.h"
#include "platform/ui/win32/notifications.h"
#include "platform/ui/win32/wide_text.h"

namespace lunesk {

// The system box ticks itself on a click or Space; its notification tells
// that it changed. Code sets the tick here, and runs OnClick itself.
TCheckBox::TCheckBox(TWinControl* parent)
    : TControl(parent, NewChildWindow(parent, L"Button", WS_TABSTOP | BS_AUTOCHECKBOX)) {
  ListenToNotifications(Widget(), [this](WORD code) {
    if (code != BN_CLICKED) return;
    const bool on = SendMessageW(Widget(), BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (on == checked_) return;
    checked_ = on;
    if (OnClick) RunHandler([this] { OnClick(this); });
  });
}

std::string TCheckBox::Caption() const { return WindowAnsiText(Widget()); }
void TCheckBox::SetCaption(const std::string& caption) { SetWindowAnsiText(Widget(), caption); }

void TCheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  SendMessageW(Widget(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (OnClick) RunHandler([this] { OnClick(this); });
}

}  // namespace lunesk

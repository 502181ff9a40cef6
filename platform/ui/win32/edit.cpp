/*
 * An edit box whose text lives in the system's Edit window; hooks on that window's messages raise
 * OnClick and route the typed keys to the control.
 */
#include "platform/ui/edit.h"

#include "platform/ui/dispatcher.h"
#include "platform/ui/win32/child_window.h"
#include "platform/ui/win32/subclass.h"
#include "platform/ui/win32/typed_keys.h"
#include "platform/ui/win32/wide_text.h"

namespace lunesk {

namespace {

// A click is the left button pressed over the box and released over it.
void WatchClicks(TEdit* edit) {
  HookMessages(edit->Widget(),
               [edit, pressed = false](HWND window, UINT message, WPARAM wparam,
                                       LPARAM lparam) mutable -> std::optional<LRESULT> {
                 if (message == WM_LBUTTONDOWN) pressed = true;
                 if (message != WM_LBUTTONUP) return std::nullopt;
                 // The box handles the release first, so the click handler finds it finished; the
                 // result is kept to be returned after the handler has run.
                 const LRESULT result = PassOn(window, message, wparam, lparam);
                 RECT client{};
                 GetClientRect(window, &client);
                 // Signed, because a captured mouse can be released left of or above the box: a
                 // low word of 0xFFFB is -5, not 65531.
                 const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
                 if (pressed && PtInRect(&client, at) && edit->OnClick) RunHandler([edit] { edit->OnClick(edit); });
                 pressed = false;
                 return result;
               });
}

}  // namespace

TEdit::TEdit(TWinControl* parent)
    : TControl(parent, NewChildWindow(parent, L"Edit", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE)) {
  WatchClicks(this);
  RouteTypedKeys(Widget(), {this, OnKeyPress, nullptr, true});
  SetMaxLength(0);
}

std::string TEdit::Text() const { return WindowAnsiText(Widget()); }
void TEdit::SetText(const std::string& text) { SetWindowAnsiText(Widget(), text); }
void TEdit::Clear() { SetWindowAnsiText(Widget(), ""); }

// Limits what the user enters and does not cut text already in the box. A length of 0 or less is
// kept as given, but sends the highest limit.
void TEdit::SetMaxLength(int length) {
  max_length_ = length;
  SendMessageW(Widget(), EM_SETLIMITTEXT, length > 0 ? static_cast<WPARAM>(length) : 0x7FFFFFFE, 0);
}

}  // namespace lunesk

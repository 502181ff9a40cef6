// The message boxes on Win32: the system's own, owned by the window the user
// is working in, which takes no input meanwhile and which the box stays
// above, even when that window is clicked. Centred on the screen. Their loop
// goes on handling messages, so received bytes keep appearing behind.
#include "platform/ui/message_box.h"

#include <windows.h>

#include "platform/ui/win32/application_window.h"
#include "platform/ui/win32/wide_text.h"

namespace lunesk {

namespace {

// Task-modal still covers a box shown before there is any window to own it.
constexpr UINT kBoxStyle = MB_TASKMODAL | MB_SETFOREGROUND;

// The active window of this (the GUI) thread; else the main form, or the
// application window that owns the forms. A box without an owner could end up
// behind the window it disables, and the program would look hung.
HWND BoxOwner() {
  if (HWND active = GetActiveWindow()) return active;
  if (HWND form = ApplicationMainForm()) return form;
  return ApplicationWindow();
}

UINT IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Error:
      return MB_ICONERROR;
    case MessageKind::Question:
      return MB_ICONQUESTION;
    case MessageKind::Plain:
      break;
  }
  return 0;
}

class SystemBoxes : public MessagePresenter {
 public:
  void Present(MessageKind kind, const std::string& caption, const std::string& text) override {
    MessageBoxW(BoxOwner(), ToWide(text).c_str(), ToWide(caption).c_str(), MB_OK | kBoxStyle | IconOf(kind));
  }
  // No is the default button, so that Enter changes nothing.
  bool Ask(const std::string& caption, const std::string& text) override {
    return MessageBoxW(BoxOwner(), ToWide(text).c_str(), ToWide(caption).c_str(),
                       MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION | kBoxStyle) == IDYES;
  }
};

}  // namespace

std::unique_ptr<MessagePresenter> SystemMessagePresenter() { return std::make_unique<SystemBoxes>(); }

}  // namespace lunesk

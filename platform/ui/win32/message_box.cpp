// The message boxes on Win32: the system's own, modal to every window of the
// program (none of which takes input meanwhile), centred on the screen. Their
// loop goes on handling messages, so received bytes keep appearing behind.
#include "platform/ui/message_box.h"

#include <windows.h>

#include "platform/ui/win32/wide_text.h"

namespace {

constexpr UINT kBoxStyle = MB_TASKMODAL | MB_SETFOREGROUND;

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
    MessageBoxW(nullptr, ToWide(text).c_str(), ToWide(caption).c_str(), MB_OK | kBoxStyle | IconOf(kind));
  }
  // No is the default button, so that Enter changes nothing.
  bool Ask(const std::string& caption, const std::string& text) override {
    return MessageBoxW(nullptr, ToWide(text).c_str(), ToWide(caption).c_str(),
                       MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION | kBoxStyle) == IDYES;
  }
};

}  // namespace

std::unique_ptr<MessagePresenter> SystemMessagePresenter() { return std::make_unique<SystemBoxes>(); }

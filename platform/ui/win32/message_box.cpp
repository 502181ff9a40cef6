// The message boxes on Win32: the system's own, modal to every window of the
// program (none of which takes input meanwhile), centred on the screen. Their
// loop goes on handling messages, so received bytes keep appearing behind.
#include "platform/ui/message_box.h"

#include <windows.h>

#include "platform/ui/win32/wide_text.h"

namespace {

class SystemBoxes : public MessagePresenter {
 public:
  void Present(MessageKind kind, const std::string& caption, const std::string& text) override {
    const UINT icon = kind == MessageKind::Error ? MB_ICONERROR : 0;
    MessageBoxW(nullptr, ToWide(text).c_str(), ToWide(caption).c_str(), MB_OK | MB_TASKMODAL | MB_SETFOREGROUND | icon);
  }
};

}  // namespace

std::unique_ptr<MessagePresenter> SystemMessagePresenter() { return std::make_unique<SystemBoxes>(); }

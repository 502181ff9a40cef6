// The message boxes' captions and texts, the same on every platform; the
// boxes themselves are the platform's.
#include "platform/ui/message_box.h"

#include <iostream>

#include "platform/ui/application.h"

namespace lunesk {

namespace {

// The presenter is created on first use, and callers get a reference to the owning pointer so that
// it can be replaced.
std::unique_ptr<MessagePresenter>& Presenter() {
  static std::unique_ptr<MessagePresenter> presenter = SystemMessagePresenter();
  return presenter;
}

std::string Title() { return Application ? Application->Title() : std::string(); }

}  // namespace

std::unique_ptr<MessagePresenter> SetMessagePresenter(std::unique_ptr<MessagePresenter> presenter) {
  // Null brings back the system presenter, so the functions below can use the pointer untested.
  if (!presenter) presenter = SystemMessagePresenter();
  // After the swap the parameter holds the former presenter, whose ownership passes to the caller.
  Presenter().swap(presenter);
  return presenter;
}

void ShowMessage(const std::string& text) { Presenter()->Present(MessageKind::Plain, Title(), text); }

std::string ErrorDisplayText(const std::string& message) {
  // Compares character codes: letters and digits lie above '.', so "Disk full" gains a full stop,
  // while an ending '.', '!' or ')' stays as it is. The cast keeps UTF-8 bytes from 0x80 up from
  // counting as negative where char is signed.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

void ShowErrorMessage(const std::string& message) {
  Presenter()->Present(MessageKind::Error, Title(), ErrorDisplayText(message));
}

bool AskYesNo(const std::string& question) { return Presenter()->Ask(Title(), question); }

int ReportStartFailure(const std::string& caption, const std::string& message) {
  // Written and flushed before the box is presented, so the text is already out while the box
  // waits or if it fails.
  std::cerr << caption << ": " << message << std::endl;
  Presenter()->Present(MessageKind::Error, caption, ErrorDisplayText(message));
  return 1;
}

}  // namespace lunesk

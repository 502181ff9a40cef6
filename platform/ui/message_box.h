#pragma once
// The program's two kinds of modal message box, both captioned with the
// application title: the plain box (no icon) and the default error display.
#include <memory>
#include <string>

enum class MessageKind { Plain, Error };

// Shows one modal box and returns when it has been dismissed. Tests install
// their own presenter to answer boxes without a person.
class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  virtual void Present(MessageKind kind, const std::string& caption, const std::string& text) = 0;
};

// The platform's own boxes.
std::unique_ptr<MessagePresenter> SystemMessagePresenter();

// Installs a presenter; returns the previous one. nullptr restores the real boxes.
std::unique_ptr<MessagePresenter> SetMessagePresenter(std::unique_ptr<MessagePresenter> presenter);

// The plain box: no icon, one OK button, centred on the screen.
void ShowMessage(const std::string& text);

// The default error display: error icon, OK, the message with a full stop
// added when its last character's code is greater than '.'.
void ShowErrorMessage(const std::string& message);
std::string ErrorDisplayText(const std::string& message);

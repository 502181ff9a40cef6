#pragma once
// The program's modal message boxes, all captioned with the application
// title: the plain box (no icon), the default error display, and the
// question box that asks Yes or No.
#include <memory>
#include <string>

namespace lunesk {

enum class MessageKind { Plain, Error, Question };

// Shows one modal box and returns when it has been dismissed. Tests install
// their own presenter to answer boxes without a person.
class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  virtual void Present(MessageKind kind, const std::string& caption, const std::string& text) = 0;
  // The question box; true when the user answered Yes. A presenter that
  // only notes boxes sees it as one more box of kind Question, answered No,
  // which leaves things as they were.
  virtual bool Ask(const std::string& caption, const std::string& text) {
    Present(MessageKind::Question, caption, text);
    return false;
  }
};

// The platform's own boxes.
std::unique_ptr<MessagePresenter> SystemMessagePresenter();

// Installs a presenter; returns the previous one. nullptr restores the real boxes.
std::unique_ptr<MessagePresenter> SetMessagePresenter(std::unique_ptr<MessagePresenter> presenter);

// The plain box: no icon, one OK button, centred on the screen.
void ShowMessage(const std::string& text);

// The question box: question icon, Yes and No (No the default button),
// centred on the screen. True when the answer is Yes.
bool AskYesNo(const std::string& question);

// The default error display: error icon, OK, the message with a full stop
// added when its last character's code is greater than '.'.
void ShowErrorMessage(const std::string& message);
std::string ErrorDisplayText(const std::string& message);

// A failure that ends the program before its message loop: written to
// standard error, which needs no display, then shown in an error box under
// `caption` where a box can be shown. Returns the program's exit code, 1.
int ReportStartFailure(const std::string& caption, const std::string& message);

}  // namespace lunesk

#include "platform/ui/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "platform/sys/ansi_code_page.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_text.h"

namespace {

class QtMessagePresenter : public MessagePresenter {
 public:
  void Present(MessageKind kind, const std::string& caption, const std::string& text) override {
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    ToQString(caption), ToQString(text), QMessageBox::Ok);
    box.adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      box.move(screen->availableGeometry().center() - box.rect().center());
    }
    box.exec();  // a nested loop: received bytes keep appearing behind the box
  }
};

std::unique_ptr<MessagePresenter>& Presenter() {
  static std::unique_ptr<MessagePresenter> presenter = std::make_unique<QtMessagePresenter>();
  return presenter;
}

std::string Title() { return Application ? Application->Title() : std::string(); }

}  // namespace

std::unique_ptr<MessagePresenter> SetMessagePresenter(std::unique_ptr<MessagePresenter> presenter) {
  if (!presenter) presenter = std::make_unique<QtMessagePresenter>();
  Presenter().swap(presenter);
  return presenter;
}

void ShowMessage(const std::string& text) { Presenter()->Present(MessageKind::Plain, Title(), text); }

std::string ErrorDisplayText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

void ShowErrorMessage(const std::string& message) {
  Presenter()->Present(MessageKind::Error, Title(), ErrorDisplayText(message));
}

#include "platform/ui/application.h"

#include <QApplication>
#include <QWidget>

#include "platform/ui/form.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt/message_box_copy.h"
#include "platform/ui/qt/posted_tasks.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/qt/x11_icon_name.h"

namespace lunesk {

TApplication* Application = nullptr;

struct TApplication::Native {
  Native(int& argc, char** argv) : qt(argc, argv) {}
  QApplication qt;
  PostedTasks posted;       // made after the application object, on its thread
  MessageBoxCopy box_copy;  // Ctrl+C in every message box
};

TApplication::TApplication(int& argc, char** argv) : native_(std::make_unique<Native>(argc, argv)) {
  Application = this;
  SetCurrentGuiThread(this);
  // The main window's close ends the run, not the last window's.
  native_->qt.setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
  delete main_form_;
  SetCurrentGuiThread(nullptr);
  Application = nullptr;
}

void TApplication::Initialize() {}

namespace {

// The taskbar names the main window by its icon text, where a desktop shows
// one, and otherwise by its window class; both say the title. The caption of
// the window itself stays its own.
void NameTaskbarEntry(TForm* form, const std::string& title) {
  if (!form) return;
  form->Widget()->setWindowIconText(ToQString(title));
  SetX11IconName(form->Widget(), ToQString(title));
}

}  // namespace

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  // The window class: desktops group the window under this name.
  QApplication::setApplicationName(ToQString(title));
  QGuiApplication::setDesktopFileName(QString::fromLatin1("lunesk"));
  NameTaskbarEntry(main_form_, title);
}

void TApplication::Adopt(TForm* form) {
  if (!main_form_) {
    main_form_ = form;
    form->OnClosed = [this] { Terminate(); };
    NameTaskbarEntry(form, title_);
  }
}

int TApplication::Run() {
  if (!main_form_) return 0;
  main_form_->Show();
  QApplication::exec();
  delete main_form_;
  main_form_ = nullptr;
  return 0;
}

void TApplication::Terminate() { QCoreApplication::quit(); }

void TApplication::Post(std::function<void()> task) { native_->posted.Post(std::move(task)); }

void TApplication::ShowException(const std::exception& error) { ShowErrorMessage(error.what()); }

}  // namespace lunesk

/*
 * Carries a GUI program from start to end: the constructor readies the common controls, the task
 * queue and the application window, and Run shows the main form and handles messages. Closing that
 * form calls Terminate, which posts the quit message. The global Application points to the object
 * between its constructor and destructor.
 */
#include "platform/ui/application.h"

#include <windows.h>

#include <commctrl.h>

#include "platform/ui/form.h"
#include "platform/ui/message_box.h"
#include "platform/ui/win32/application_window.h"
#include "platform/ui/win32/gui_task_queue.h"
#include "platform/ui/win32/message_loop.h"

namespace lunesk {

TApplication* Application = nullptr;

struct TApplication::Native {
  GuiTaskQueue tasks;
};

TApplication::TApplication(int&, char**) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  native_ = std::make_unique<Native>();
  CreateApplicationWindow();
  Application = this;
  SetCurrentGuiThread(this);
}

TApplication::~TApplication() {
  // Run has already deleted the form and cleared the pointer, so this matters only when Run was
  // not called.
  delete main_form_;
  DestroyApplicationWindow();  // after the forms it owns
  SetCurrentGuiThread(nullptr);
  Application = nullptr;
}

void TApplication::Initialize() {}

// The title captions the message boxes and names the taskbar entry; the
// window keeps its own caption.
void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  SetApplicationTitle(title);
}

void TApplication::Adopt(TForm* form) {
  // Only the first form adopted becomes the main form; later ones change nothing here.
  if (!main_form_) {
    main_form_ = form;
    form->OnClosed = [this] { Terminate(); };
    SetApplicationMainForm(form->Widget());
  }
}

int TApplication::Run() {
  if (!main_form_) return 0;
  main_form_->Show();
  RunMessageLoop(native_->tasks);
  delete main_form_;
  main_form_ = nullptr;
  return 0;
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::Post(std::function<void()> task) { native_->tasks.Post(std::move(task)); }

void TApplication::ShowException(const std::exception& error) { ShowErrorMessage(error.what()); }

}  // namespace lunesk

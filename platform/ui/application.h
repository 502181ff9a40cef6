#pragma once
// The application object: title, the main window, the message loop, the
// default error display, and the GUI-thread service for background threads.
#include <memory>
#include <string>

#include "platform/sys/gui_thread.h"

namespace lunesk {

class TForm;

class TApplication : public GuiThread {
 public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  void Initialize();
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);

  // Creates a form; the first one created becomes the main window. The
  // application owns it and destroys it when the run ends.
  template <typename Form>
  void CreateForm(Form*& reference) {
    reference = new Form();
    Adopt(reference);
  }
  TForm* MainForm() const { return main_form_; }

  // Shows the main window and handles events until it has closed, then
  // destroys it. Returns the process exit code.
  int Run();
  void Terminate();

  void Post(std::function<void()> task) override;
  void ShowException(const std::exception& error) override;

 private:
  void Adopt(TForm* form);

  struct Native;  // the platform's own application object
  std::unique_ptr<Native> native_;
  std::string title_;
  TForm* main_form_ = nullptr;
};

// The one application object, set while it exists.
extern TApplication* Application;

}  // namespace lunesk

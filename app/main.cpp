// Lunesk: a serial terminal. Answers --help and --version, or starts the
// application with its one window. A window that cannot be made (no display)
// ends the run with a message and exit code 1.
#include <exception>

#include "app/main_window.h"
#include "platform/ui/application.h"
#include "platform/ui/command_line.h"
#include "platform/ui/message_box.h"

namespace {
constexpr char kTitle[] = "Lunesk";
}  // namespace

int main(int argc, char** argv) {
  if (const auto exit_code = AnswerCommandLine(argc, argv)) return *exit_code;
  try {
    TApplication application(argc, argv);
    Application->Initialize();
    Application->SetTitle(kTitle);
    Application->CreateForm(Form1);
    return Application->Run();
  } catch (const std::exception& error) {
    return ReportStartFailure(kTitle, error.what());
  }
}

// Lunesk: a serial terminal. Answers --help and --version, or starts the
// application with its one window. A window that cannot be made (no display)
// ends the run with a message and exit code 1.
#include <exception>

#include "app/main_window.h"
#include "platform/ui/application.h"
#include "platform/ui/command_line.h"
#include "platform/ui/message_box.h"

namespace lunesk {

namespace {
constexpr char kTitle[] = "Lunesk";
}  // namespace

}  // namespace lunesk

int main(int argc, char** argv) {
  if (const auto exit_code = lunesk::AnswerCommandLine(argc, argv)) return *exit_code;
  try {
    lunesk::TApplication application(argc, argv);
    lunesk::Application->Initialize();
    lunesk::Application->SetTitle(lunesk::kTitle);
    lunesk::Application->CreateForm(lunesk::Form1);
    return lunesk::Application->Run();
  } catch (const std::exception& error) {
    return lunesk::ReportStartFailure(lunesk::kTitle, error.what());
  }
}

// Lunesk: a serial terminal. Answers --help and --version, or starts the
// application with its one window.
#include "app/main_window.h"
#include "platform/ui/application.h"
#include "platform/ui/command_line.h"

int main(int argc, char** argv) {
  if (const auto exit_code = AnswerCommandLine(argc, argv)) return *exit_code;
  TApplication application(argc, argv);
  Application->Initialize();
  Application->SetTitle("Lunesk");
  Application->CreateForm(Form1);
  return Application->Run();
}

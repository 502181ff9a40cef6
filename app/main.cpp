// Lunesk: a serial terminal. Answers --help and --version, refuses a command
// line it cannot run with, or starts the application with its one window. A
// window that cannot be made (no display) ends the run with a message and
// exit code 1.
#include <exception>

#include "app/command_line_texts.h"
#include "app/main_window.h"
#include "platform/ui/application.h"
#include "platform/ui/command_line.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_system.h"

namespace lunesk {
namespace {

constexpr char kTitle[] = "Lunesk";

// Help and version go to standard output (exit 1 when they could not be
// written), usage errors to standard error with exit code 2.
int Answer(const CommandLineDecision& decision) {
  switch (decision.request) {
    case CommandLineRequest::Help:
      return PrintToOutput(HelpText()) ? 0 : 1;
    case CommandLineRequest::Version:
      return PrintToOutput(VersionText()) ? 0 : 1;
    default:
      PrintToError(UsageErrorText(decision));
      return 2;
  }
}

int RunProgram(int argc, char** argv) {
  const CommandLineDecision decision = DecideCommandLine(argc, argv, WindowLayerOptions());
  if (decision.request != CommandLineRequest::Run) return Answer(decision);
  if (!DisplayReachable(argc, argv)) return ReportStartFailure(kTitle, NoDisplayText());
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

}  // namespace
}  // namespace lunesk

int main(int argc, char** argv) { return lunesk::RunProgram(argc, argv); }

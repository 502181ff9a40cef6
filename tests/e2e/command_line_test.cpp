// The real program asked on the command line, with no display anywhere: the
// answers and usage errors need none, and a run that would open the window
// says it cannot rather than letting the toolkit abort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/command_line_cases.h"

namespace lunesk {

using namespace std::chrono_literals;

namespace {

const char kNoDisplay[] =
    "Lunesk: cannot open a display: no X or Wayland server could be reached (DISPLAY, WAYLAND_DISPLAY).";

// Runs the program with `environment` set on a terminal without a display,
// capturing standard error (or output) alone.
CommandResult RunWithoutDisplay(const std::vector<std::string>& environment, const std::vector<std::string>& args,
                                bool on_error) {
  std::vector<std::string> argv = {"sh",
                                   "-c",
                                   on_error ? "exec \"$@\" 2>&1 >/dev/null" : "exec \"$@\" 2>/dev/null",
                                   "sh",
                                   "env",
                                   "-u",
                                   "DISPLAY",
                                   "-u",
                                   "WAYLAND_DISPLAY",
                                   "-u",
                                   "QT_QPA_PLATFORM"};
  argv.insert(argv.end(), environment.begin(), environment.end());
  argv.push_back(LUNESK_BINARY);
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCommand(argv, In(30s));
}

void Check(const CommandLineCase& c, const std::vector<std::string>& environment = {}) {
  const CommandResult result = RunWithoutDisplay(environment, c.args, c.on_error);
  ASSERT_TRUE(result.finished) << c.name;
  EXPECT_EQ(result.exit_code, c.exit_code) << c.name;
  EXPECT_EQ(FirstLine(result.output), c.first_line) << c.name;
}

TEST(CommandLine, AnswersAndUsageErrorsNeedNoDisplay) {
  for (const CommandLineCase& c : AnsweredCommandLines(LUNESK_VERSION)) Check(c);
}

TEST(CommandLine, ARunWithoutADisplaySaysSoAndExits1) {
  struct Run {
    CommandLineCase c;
    std::vector<std::string> environment;
  };
  const std::vector<Run> runs = {
      {{"nothing set", {}, 1, true, kNoDisplay}, {}},
      {{"the toolkit's own option passes", {"-style", "fusion"}, 1, true, kNoDisplay}, {}},
      {{"an X server that does not answer", {}, 1, true, kNoDisplay}, {"DISPLAY=:7913"}},
      {{"X asked for by name", {}, 1, true, kNoDisplay}, {"QT_QPA_PLATFORM=xcb"}},
      {{"a Wayland socket that is not there", {}, 1, true, kNoDisplay}, {"WAYLAND_DISPLAY=/nonexistent/wayland-9"}},
  };
  for (const Run& run : runs) Check(run.c, run.environment);
}

}  // namespace

}  // namespace lunesk

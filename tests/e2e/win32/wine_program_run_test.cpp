// Built for the machine running Wine, not for Windows: lunesk.exe under Wine
// on a private X display, driven as a user drives it. COM7 is a
// pseudo-terminal; the program opens it at start-up, shows what the line
// sends, sends what is typed, and writes its settings when its window closes.
//   wine_program_run_test LUNESK_EXE WINE_RUN_SCRIPT
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>

#include "tests/e2e/child_process.h"
#include "tests/e2e/command_line_cases.h"
#include "tests/e2e/win32/wine_prefix.h"
#include "tests/e2e/window_driver.h"
#include "tests/e2e/x_display.h"
#include "tests/support/pty_port.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wait.h"

namespace lunesk {

using namespace std::chrono_literals;

namespace {

std::string exe_path;
std::string wine_run;  // scripts/wine-run, which runs a program in $LUNESK_WINEPREFIX

class WineProgramRun : public testing::Test {
 protected:
  ~WineProgramRun() override { program_.reset(); }

  void Launch(const std::string& settings) {
    std::ofstream(work_.Path("Brisko.ini")) << settings;
    program_ = std::make_unique<ChildProcess>(std::vector<std::string>{wine_run, exe_path}, work_.Path());
  }

  std::string SavedSettings() const { return FileText(work_.Path("Brisko.ini")); }

  VirtualDisplay display_;
  PtyPort pty_;
  WinePrefix prefix_{pty_.SlavePath()};
  ScratchDir work_{"e2e"};
  std::unique_ptr<ChildProcess> program_;
};

TEST_F(WineProgramRun, ConnectsShowsSendsAndSavesOnClose) {
  ASSERT_TRUE(prefix_.Ready()) << "the Wine prefix could not be made";
  Launch("[Flags]\nAutoConnect=1\n[Serial]\nNComIndex=6\nBRText=19200\n");
  const unsigned long window = FindMainWindow(60s);
  ASSERT_NE(window, 0u) << "no window captioned " << kMainCaption;
  ASSERT_TRUE(Eventually([&] { return pty_.SlaveLineRate() == 19200; }, In(20s)))
      << "COM7 did not open at the saved rate";

  pty_.Write("ping 123");
  std::string shown;
  EXPECT_TRUE(Eventually([&] { return (shown = CopyTerminalText(display_, window)) == "ping 123"; }, In(30s)))
      << "terminal text: \"" << shown << "\"";

  ASSERT_TRUE(Tool({"xdotool", "windowfocus", "--sync", std::to_string(window)}));
  ASSERT_TRUE(Tool({"xdotool", "mousemove", "--window", std::to_string(window), "100", "100", "click", "1"}));
  ASSERT_TRUE(Tool({"xdotool", "type", "--delay", "30", "hi there"}));
  ASSERT_TRUE(Tool({"xdotool", "key", "Return"}));
  EXPECT_EQ(pty_.Read(9, 10000), "hi there\r");

  display_.RequestClose(window);
  const std::optional<int> exit_code = program_->WaitForExit(In(30s));
  ASSERT_TRUE(exit_code.has_value()) << "the program did not end after the close request";
  EXPECT_EQ(*exit_code, 0);
  const std::string saved = SavedSettings();
  EXPECT_NE(saved.find("NComIndex=6"), std::string::npos) << saved;
  EXPECT_NE(saved.find("BRText=19200"), std::string::npos) << saved;
  EXPECT_NE(saved.find("AutoConnect=1"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[Dimensions]"), std::string::npos) << saved;
}

// Without a display no window can be made: the program says so on its
// standard error and ends with exit code 1, not with a crash.
class WineProgramWithoutDisplay : public testing::Test {
 protected:
  struct NoDisplay {
    NoDisplay() { unsetenv("DISPLAY"); }
  };
  NoDisplay no_display_;  // before the prefix, which is then made without one too
  PtyPort pty_;
  WinePrefix prefix_{pty_.SlavePath()};
  ScratchDir work_{"e2e"};
};

TEST_F(WineProgramWithoutDisplay, EndsWithCodeOneAndSaysWhy) {
  ASSERT_TRUE(prefix_.Ready()) << "the Wine prefix could not be made";
  // Its standard error is what the pipe reads; its standard output is dropped.
  ChildProcess program({"sh", "-c", "exec \"$0\" \"$1\" 2>&1 >/dev/null", wine_run, exe_path}, work_.Path(), -1, true);
  const std::string said = program.ReadOutput(In(120s));
  const std::optional<int> exit_code = program.WaitForExit(In(60s));
  ASSERT_TRUE(exit_code.has_value()) << "the program did not end by itself";
  EXPECT_EQ(*exit_code, 1) << said;
  EXPECT_NE(said.find("Lunesk: Cannot create the window: "), std::string::npos) << said;
}

// The command line is answered as on Linux, without a window.
class WineCommandLine : public testing::Test {
 protected:
  PtyPort pty_;
  WinePrefix prefix_{pty_.SlavePath()};
};

TEST_F(WineCommandLine, AnswersAndUsageErrorsWithoutAWindow) {
  ASSERT_TRUE(prefix_.Ready()) << "the Wine prefix could not be made";
  for (const CommandLineCase& c : AnsweredCommandLines(LUNESK_VERSION)) {
    std::vector<std::string> argv = {
        "sh", "-c", c.on_error ? "exec \"$@\" 2>&1 >/dev/null" : "exec \"$@\" 2>/dev/null", "sh", wine_run, exe_path};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ChildProcess program(argv, "", -1, true);
    std::string line = FirstLine(program.ReadOutput(In(120s)));
    if (!line.empty() && line.back() == '\r') line.pop_back();  // Windows ends its lines in CR LF
    const std::optional<int> exit_code = program.WaitForExit(In(60s));
    ASSERT_TRUE(exit_code.has_value()) << c.name << ": the program did not end by itself";
    EXPECT_EQ(*exit_code, c.exit_code) << c.name;
    EXPECT_EQ(line, c.first_line) << c.name;
  }
}

}  // namespace

}  // namespace lunesk

int main(int argc, char** argv) {
  using namespace lunesk;
  testing::InitGoogleTest(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s LUNESK_EXE WINE_RUN_SCRIPT\n", argv[0]);
    return 2;
  }
  exe_path = argv[1];
  wine_run = argv[2];
  return RUN_ALL_TESTS();
}

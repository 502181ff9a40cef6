// The real program on a private X display, driven as a user drives it:
// it opens its port at start-up, shows what the line sends, sends what is
// typed, and writes its settings when its window is closed.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/e2e/child_process.h"
#include "tests/e2e/window_driver.h"
#include "tests/e2e/x_display.h"
#include "tests/support/pty_port.h"
#include "tests/support/scratch_config_home.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wait.h"

namespace lunesk {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Section -> key -> value of an INI text.
std::map<std::string, std::map<std::string, std::string>> ParseIni(const std::string& text) {
  std::map<std::string, std::map<std::string, std::string>> sections;
  std::istringstream in(text);
  std::string line, section;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (line.front() == '[') {
      section = line.substr(1, line.find(']') - 1);
    } else if (line.find('=') != std::string::npos) {
      sections[section][line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    }
  }
  return sections;
}

class ProgramRun : public testing::Test {
 protected:
  // The program refuses a device another program holds: the test keeps only
  // the far end.
  ProgramRun() {
    pty_.LetGoOfSlave();
    config_.LinkCom(1, pty_.SlavePath());
  }

  unsigned long FindWindow() { return FindMainWindow(30s); }
  std::string CopyTerminalText(unsigned long window) { return lunesk::CopyTerminalText(display_, window); }
  bool PickFromContextMenu(unsigned long window, const std::string& key) {
    return lunesk::PickFromContextMenu(display_, window, key);
  }
  std::string SavedSettings() const { return FileText(work_.Path("Brisko.ini")); }
  ~ProgramRun() override {
    program_.reset();  // killed if it is still running
  }

  // Starts the program in the working directory, with `settings` as its
  // settings file unless that is empty.
  void Launch(const std::string& settings) {
    if (!settings.empty()) std::ofstream(work_.Path("Brisko.ini")) << settings;
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    program_ = std::make_unique<ChildProcess>(std::vector<std::string>{LUNESK_BINARY}, work_.Path());
  }

  // Three runs under the window manager running now, the first with no file.
  void ExpectTheOuterSizeStaysPut();

  VirtualDisplay display_;
  ScratchConfigHome config_;
  PtyPort pty_;
  ScratchDir work_{"e2e"};
  std::unique_ptr<ChildProcess> program_;
};

TEST_F(ProgramRun, ConnectsShowsSendsAndSavesOnClose) {
  Launch("[Dimensions]\nWidth=600\nHeight=450\n[Flags]\nAutoConnect=1\n[Serial]\nBRText=19200\n");
  const unsigned long window = FindWindow();
  ASSERT_NE(window, 0u) << "no window captioned " << kMainCaption;

  int width = 0, height = 0;
  EXPECT_TRUE(
      Eventually([&] { return display_.Size(window, width, height) && width == 600 && height == 450; }, In(10s)))
      << width << " x " << height;
  ASSERT_TRUE(Eventually([&] { return pty_.SlaveLineRate() == 19200; }, In(10s)))
      << "the port did not open at the saved rate";

  pty_.Write("ping 123");
  std::string shown;
  EXPECT_TRUE(Eventually([&] { return (shown = CopyTerminalText(window)) == "ping 123"; }, In(30s)))
      << "terminal text: \"" << shown << "\"";

  ASSERT_TRUE(Tool({"xdotool", "windowfocus", "--sync", std::to_string(window)}));
  ASSERT_TRUE(Tool({"xdotool", "mousemove", "--window", std::to_string(window), "100", "100", "click", "1"}));
  ASSERT_TRUE(Tool({"xdotool", "type", "--delay", "20", "hi there"}));
  ASSERT_TRUE(Tool({"xdotool", "key", "Return"}));
  EXPECT_EQ(pty_.Read(9, 10000), "hi there\r");

  // Unplugged: reported in an error box; plugged in again (the link re-pointed
  // to a new device): the port reopens by itself and shows what arrives.
  pty_.CloseMaster();
  const CommandResult box = RunCommand({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Lunesk$"}, In(30s));
  ASSERT_TRUE(box.finished) << "no report of the unplugged device";
  ASSERT_TRUE(Tool({"xdotool", "windowfocus", "--sync", std::to_string(std::stoul(box.output))}));
  ASSERT_TRUE(Tool({"xdotool", "key", "Return"}));
  PtyPort replugged;
  replugged.LetGoOfSlave();
  config_.LinkCom(1, replugged.SlavePath());
  ASSERT_TRUE(Eventually([&] { return replugged.SlaveLineRate() == 19200; }, In(10s))) << "not reopened";
  replugged.Write("pong");
  EXPECT_TRUE(Eventually([&] { return (shown = CopyTerminalText(window)) == "ping 123pong"; }, In(30s)))
      << "terminal text: \"" << shown << "\"";

  display_.RequestClose(window);
  const std::optional<int> exit_code = program_->WaitForExit(In(15s));
  ASSERT_TRUE(exit_code.has_value()) << "the program did not end after the close request";
  EXPECT_EQ(*exit_code, 0);

  const std::string saved = SavedSettings();
  const auto sections = ParseIni(saved);
  const std::map<std::string, std::map<std::string, std::string>> expected = {
      {"Dimensions", {{"Width", "600"}, {"Height", "450"}}},
      {"Flags", {{"Echo", "0"}, {"Hex", "0"}, {"AutoConnect", "1"}}},
      {"Serial", {{"NComIndex", "0"}, {"BRText", "19200"}, {"DBIndex", "0"}, {"SBIndex", "0"}}},
  };
  EXPECT_EQ(sections, expected) << saved;
}

TEST_F(ProgramRun, AFirstRunShowsTheDefaultSizeAndWritesANewFileOnClose) {
  Launch("");
  const unsigned long window = FindWindow();
  ASSERT_NE(window, 0u) << "no window captioned " << kMainCaption;
  int width = 0, height = 0;
  EXPECT_TRUE(
      Eventually([&] { return display_.Size(window, width, height) && width == 515 && height == 420; }, In(10s)))
      << width << " x " << height;
  EXPECT_FALSE(fs::exists(work_.Path("Brisko.ini")));

  // The baud box refuses a letter and Backspace typed into it; its text, as
  // the box itself copies it, stays "9600", and no message box comes up.
  ASSERT_TRUE(Tool({"xdotool", "windowfocus", "--sync", std::to_string(window)}));
  ASSERT_TRUE(Tool({"xdotool", "mousemove", "--window", std::to_string(window), "100", "100", "click", "1"}));
  ASSERT_TRUE(Tool({"xdotool", "key", "--delay", "20", "Tab", "Tab", "End"}));  // to "BaudRate"
  ASSERT_TRUE(Tool({"xdotool", "type", "--delay", "20", "x"}));
  ASSERT_TRUE(Tool({"xdotool", "key", "--delay", "20", "BackSpace", "shift+Home", "ctrl+Insert"}));
  std::string baud;
  EXPECT_TRUE(Eventually(
      [&] {
        const CommandResult clip = RunCommand({"xclip", "-o", "-selection", "clipboard"}, In(5s));
        return (baud = clip.finished ? clip.output : "") == "9600";
      },
      In(10s)))
      << "baud box text: \"" << baud << "\"";
  const CommandResult boxes = RunCommand({"xdotool", "search", "--onlyvisible", "--name", "Lunesk"}, In(10s));
  std::istringstream found(boxes.finished ? boxes.output : "");
  for (unsigned long shown; found >> shown;) EXPECT_EQ(shown, window) << "a message box came up";

  display_.RequestClose(window);
  const std::optional<int> exit_code = program_->WaitForExit(In(15s));
  ASSERT_TRUE(exit_code.has_value()) << "the program did not end after the close request";
  EXPECT_EQ(*exit_code, 0);
  std::string saved = SavedSettings();
  for (size_t blank; (blank = saved.find("\n\n")) != std::string::npos;) saved.erase(blank, 1);
  EXPECT_EQ(saved,  // blank lines between sections are allowed
            "[Dimensions]\nWidth=515\nHeight=420\n[Flags]\nEcho=0\nHex=0\nAutoConnect=0\n"
            "[Serial]\nNComIndex=0\nBRText=9600\nDBIndex=0\nSBIndex=0\n");
}

// The taskbar names the window, and groups it, by what the window tells the
// desktop: its icon text and its window class say "Lunesk", the application
// title, while its caption stays the window's own.
TEST_F(ProgramRun, TheTaskbarEntryIsNamedAfterTheApplication) {
  Launch("");
  const unsigned long window = FindWindow();
  ASSERT_NE(window, 0u) << "no window captioned " << kMainCaption;
  const CommandResult shown = RunCommand(
      {"xprop", "-id", std::to_string(window), "WM_CLASS", "WM_ICON_NAME", "_NET_WM_ICON_NAME", "_NET_WM_NAME"},
      In(10s));
  ASSERT_TRUE(shown.finished);
  for (const char* property : {"WM_CLASS(STRING) = \"lunesk\", \"Lunesk\"\n", "WM_ICON_NAME(STRING) = \"Lunesk\"\n",
                               "_NET_WM_ICON_NAME(UTF8_STRING) = \"Lunesk\"\n",
                               "_NET_WM_NAME(UTF8_STRING) = \"ASCII / HEX SERIAL TERMINAL\"\n"}) {
    EXPECT_NE(shown.output.find(property), std::string::npos) << property << "in:\n" << shown.output;
  }
  display_.RequestClose(window);
  EXPECT_TRUE(program_->WaitForExit(In(15s)).has_value());
}

// A window manager frames the window: the saved size is the outer size, and
// a run that changes nothing saves the size it loaded, run after run. So also
// under a manager that frames the window only after the program has sized it.
TEST_F(ProgramRun, UnderAWindowManagerTheOuterSizeIsSavedAndStaysPut) {
  for (const char* framing_delay_ms : {"0", "900"}) {
    SCOPED_TRACE(std::string("framing after ") + framing_delay_ms + " ms");
    fs::remove(work_.Path("Brisko.ini"));
    ChildProcess manager({FRAMING_WINDOW_MANAGER, framing_delay_ms}, "", -1, true);
    ASSERT_EQ(manager.ReadOutput(In(10s)), "ready\n");
    ExpectTheOuterSizeStaysPut();
  }
}

void ProgramRun::ExpectTheOuterSizeStaysPut() {
  for (int run = 1; run <= 3; ++run) {
    Launch("");  // the first run finds no file, the later ones the file the one before wrote
    const unsigned long window = FindWindow();
    ASSERT_NE(window, 0u) << "run " << run;
    int width = 0, height = 0;
    // The manager's frame: 5 pixels each side and below, a title bar of 20.
    EXPECT_TRUE(Eventually(
        [&] { return display_.Size(window, width, height) && width == 515 - 10 && height == 420 - 25; }, In(10s)))
        << "run " << run << ": inside " << width << " x " << height;

    display_.RequestClose(window);
    const std::optional<int> exit_code = program_->WaitForExit(In(15s));
    ASSERT_TRUE(exit_code.has_value()) << "run " << run;
    EXPECT_EQ(*exit_code, 0);
    const auto dimensions = ParseIni(SavedSettings())["Dimensions"];
    EXPECT_EQ(dimensions, (std::map<std::string, std::string>{{"Width", "515"}, {"Height", "420"}})) << "run " << run;
  }
}

// Stored sizes the screen cannot show are brought within it: the window is
// mapped, can be closed, and saves the size it really had.
struct StoredSize {
  const char* dimensions;
  int width, height;
};

void PrintTo(const StoredSize& stored, std::ostream* os) { *os << '"' << stored.dimensions << '"'; }

class UnshowableSize : public ProgramRun, public testing::WithParamInterface<StoredSize> {};

TEST_P(UnshowableSize, IsShownWithinTheScreenAndSavedAsShown) {
  Launch(std::string("[Dimensions]\n") + GetParam().dimensions);
  const unsigned long window = FindWindow();
  ASSERT_NE(window, 0u) << "no window captioned " << kMainCaption;
  int width = 0, height = 0;
  EXPECT_TRUE(Eventually(
      [&] { return display_.Size(window, width, height) && width == GetParam().width && height == GetParam().height; },
      In(10s)))
      << width << " x " << height;

  display_.RequestClose(window);
  const std::optional<int> exit_code = program_->WaitForExit(In(15s));
  ASSERT_TRUE(exit_code.has_value()) << "the program did not end after the close request";
  auto dimensions = ParseIni(SavedSettings())["Dimensions"];
  EXPECT_EQ(dimensions["Width"], std::to_string(GetParam().width));
  EXPECT_EQ(dimensions["Height"], std::to_string(GetParam().height));
}

// The display is 1280 x 1024 and has no window manager, so no frame.
INSTANTIATE_TEST_SUITE_P(Stored, UnshowableSize,
                         testing::Values(StoredSize{"MinWidth=0\nWidth=0\nMinHeight=-1\nHeight=-1\n", 136, 39},
                                         StoredSize{"Width=2147483647\nHeight=100000\n", 1280, 1024}));

// The end of the session is no close request: the program ends without
// touching its settings.
class SessionEnd : public ProgramRun, public testing::WithParamInterface<int> {};

TEST_P(SessionEnd, WritesNothing) {
  const std::string stored = "[Dimensions]\nWidth=600\nHeight=450\n";
  Launch(stored);
  const unsigned long window = FindWindow();
  ASSERT_NE(window, 0u) << "no window captioned " << kMainCaption;
  int width = 0, height = 0;
  ASSERT_TRUE(Eventually([&] { return display_.Size(window, width, height) && width == 600; }, In(10s)))
      << "the settings were never loaded";

  program_->Kill(GetParam());
  program_->WaitForExit(In(15s));
  EXPECT_FALSE(program_->Running());
  EXPECT_EQ(SavedSettings(), stored);
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEnd, testing::Values(SIGTERM, SIGHUP));

}  // namespace

}  // namespace lunesk

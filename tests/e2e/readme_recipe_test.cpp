// The README's "Trying it without hardware", run as it is written there:
// its commands, read from the README itself, make the pair of
// pseudo-terminals and the COM1 link; the real program, with COM1 picked
// and "Connected" ticked, shows what the far end sends, and the far end
// reads what is typed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/e2e/child_process.h"
#include "tests/e2e/window_driver.h"
#include "tests/e2e/x_display.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wait.h"

namespace lunesk {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The section's commands, each as the README gives it.
struct Recipe {
  std::string make_pair;  // socat ... &
  std::vector<std::string> link_com1;
  std::string listen;  // cat, at the far end
  std::string send;    // echo, to the far end
};

std::string StartsWithWord(const std::vector<std::string>& lines, const std::string& word) {
  for (const std::string& line : lines)
    if (line.compare(0, word.size() + 1, word + " ") == 0) return line;
  return "";
}

// The section's indented lines are its commands; the prose gives the one
// sent from another terminal in backquotes.
Recipe ReadRecipe(const std::string& readme) {
  std::ifstream file(readme);
  std::vector<std::string> commands, quoted;
  bool inside = false;
  for (std::string line; std::getline(file, line);) {
    if (line.compare(0, 1, "#") == 0) inside = line == "### Trying it without hardware";
    if (!inside) continue;
    if (line.compare(0, 4, "    ") == 0) commands.push_back(line.substr(4));
    for (size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open + 1)) {
      const size_t close = line.find('`', open + 1);
      if (close == std::string::npos) break;
      quoted.push_back(line.substr(open + 1, close - open - 1));
      open = close;
    }
  }
  Recipe recipe;
  recipe.make_pair = StartsWithWord(commands, "socat");
  for (const char* word : {"mkdir", "ln"}) recipe.link_com1.push_back(StartsWithWord(commands, word));
  recipe.listen = StartsWithWord(commands, "cat");
  recipe.send = StartsWithWord(quoted, "echo");
  return recipe;
}

// Where the descriptors of process `pid` lead. Processes come and go while
// /proc is read: nothing here throws.
std::vector<fs::path> Descriptors(const std::string& pid) {
  std::vector<fs::path> targets;
  std::error_code error, unread;
  for (fs::directory_iterator fd("/proc/" + pid + "/fd", error), end; !error && fd != end; fd.increment(error))
    targets.push_back(fs::read_symlink(fd->path(), unread));  // a descriptor closed meanwhile: empty
  return targets;
}

bool Holds(const std::string& pid, const fs::path& device) {
  const std::vector<fs::path> targets = Descriptors(pid);
  return std::find(targets.begin(), targets.end(), device) != targets.end();
}

// Whether some process has `device` open.
bool AnyoneHolds(const fs::path& device) {
  std::error_code error;
  for (fs::directory_iterator process("/proc", error), end; !error && process != end; process.increment(error))
    if (Holds(process->path().filename().string(), device)) return true;
  return false;
}

// The recipe's links lead to a pair some earlier run left in use.
std::optional<std::string> RecipeRunningAlready() {
  for (const char* link : {"/tmp/lunesk-port", "/tmp/lunesk-far"}) {
    std::error_code error;
    const fs::path target = fs::read_symlink(link, error);
    if (!error && AnyoneHolds(target)) return std::string(link) + " leads to " + target.string() + ", in use";
  }
  return std::nullopt;
}

// The text of the message box on the screen, as the box itself copies it.
std::string MessageBoxText() {
  const CommandResult box = RunCommand({"xdotool", "search", "--onlyvisible", "--name", "^Lunesk$"}, In(5s));
  if (!box.finished || box.exit_code != 0) return "";
  const std::string id = box.output.substr(0, box.output.find('\n'));
  Tool({"xdotool", "windowfocus", "--sync", id});
  Tool({"xdotool", "key", "ctrl+c"});
  const CommandResult clip = RunCommand({"xclip", "-o", "-selection", "clipboard"}, In(5s));
  return clip.finished && !clip.output.empty() ? clip.output : "(a message box)";
}

// Everything the recipe sets up, undone with the object: the shell that
// started socat waits for it, so its pid stays socat's until then.
class RecipeRun {
 public:
  RecipeRun() {
    if (const char* home = std::getenv("HOME")) home_ = home;
    if (const char* config = std::getenv("XDG_CONFIG_HOME")) config_ = config;
    setenv("HOME", home_folder_.Path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");  // the README's ~/.config
  }
  ~RecipeRun() {
    program_.reset();
    if (socat_ > 0) kill(socat_, SIGTERM);
    if (pair_) pair_->WaitForExit(In(10s));
    for (const char* link : {"/tmp/lunesk-port", "/tmp/lunesk-far"})
      if (fs::is_symlink(link) && !fs::exists(link)) fs::remove(link);
    if (home_)
      setenv("HOME", home_->c_str(), 1);
    else
      unsetenv("HOME");
    if (config_) setenv("XDG_CONFIG_HOME", config_->c_str(), 1);
  }

  // Starts the command ending in '&' and notes the pid of what it started.
  bool MakePair(const std::string& command) {
    pair_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{"sh", "-c", command + "\necho $!\nwait"}, "", -1, true);
    std::string said;
    if (!Eventually([&] { return (said += pair_->ReadOutput(In(100ms))).find('\n') != std::string::npos; }, In(10s)))
      return false;
    socat_ = std::stoi(said);
    return Eventually([] { return fs::exists("/tmp/lunesk-port") && fs::exists("/tmp/lunesk-far"); }, In(10s));
  }

  void Listen(const std::string& command) {
    listener_ = std::make_unique<ChildProcess>(std::vector<std::string>{"sh", "-c", command}, "", -1, true);
  }
  // Whether what the listener printed came to hold `text`.
  bool Heard(const std::string& text) {
    return Eventually([&] { return (heard_ += listener_->ReadOutput(In(100ms))).find(text) != std::string::npos; },
                      In(15s));
  }
  const std::string& HeardSoFar() const { return heard_; }

  pid_t Launch() {
    program_ = std::make_unique<ChildProcess>(std::vector<std::string>{LUNESK_BINARY}, work_.Path());
    return program_->Pid();
  }

 private:
  ScratchDir home_folder_{"home"};
  ScratchDir work_{"recipe"};
  std::optional<std::string> home_, config_;
  std::unique_ptr<ChildProcess> pair_, listener_, program_;
  pid_t socat_ = -1;
  std::string heard_;
};

bool Succeeds(const std::string& command) {
  const CommandResult result = RunCommand({"sh", "-c", command}, In(10s));
  return result.finished && result.exit_code == 0;
}

TEST(ReadmeRecipe, TryingItWithoutHardwareConnectsAndCarriesBytesBothWays) {
  const Recipe recipe = ReadRecipe(LUNESK_README);
  ASSERT_FALSE(recipe.make_pair.empty()) << "no socat line in the README's section";
  ASSERT_FALSE(recipe.listen.empty()) << "no cat line";
  ASSERT_FALSE(recipe.send.empty()) << "no echo command";
  if (const std::optional<std::string> clash = RecipeRunningAlready())
    GTEST_SKIP() << "the README's recipe is running on this machine already (" << *clash << "); stop it first";

  VirtualDisplay display;
  RecipeRun run;
  ASSERT_TRUE(run.MakePair(recipe.make_pair)) << recipe.make_pair;
  for (const std::string& command : recipe.link_com1) ASSERT_TRUE(Succeeds(command)) << "\"" << command << "\"";
  run.Listen(recipe.listen);

  // "Pick COM1" is where the program starts; "Connected" is five Tabs on
  // from the terminal area.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  const pid_t program = run.Launch();
  const unsigned long window = FindMainWindow(30s);
  ASSERT_NE(window, 0u) << "no window captioned " << kMainCaption;
  ASSERT_TRUE(Tool({"xdotool", "windowfocus", "--sync", std::to_string(window)}));
  ASSERT_TRUE(Tool({"xdotool", "mousemove", "--window", std::to_string(window), "100", "100", "click", "1"}));
  ASSERT_TRUE(Tool({"xdotool", "key", "--delay", "50", "Tab", "Tab", "Tab", "Tab", "Tab", "space"}));

  const fs::path port = fs::read_symlink("/tmp/lunesk-port");
  std::string refusal;
  ASSERT_TRUE(Eventually([&] { return Holds(std::to_string(program), port) || !(refusal = MessageBoxText()).empty(); },
                         In(15s)))
      << "COM1 neither opened nor refused";
  ASSERT_EQ(refusal, "") << "refused";

  ASSERT_TRUE(Succeeds(recipe.send)) << recipe.send;
  std::string shown;
  EXPECT_TRUE(Eventually([&] { return (shown = CopyTerminalText(display, window)).find("hello") == 0; }, In(30s)))
      << "terminal text: \"" << shown << "\"";

  ASSERT_TRUE(Tool({"xdotool", "mousemove", "--window", std::to_string(window), "100", "100", "click", "1"}));
  ASSERT_TRUE(Tool({"xdotool", "type", "--delay", "20", "hi there"}));
  ASSERT_TRUE(Tool({"xdotool", "key", "Return"}));
  EXPECT_TRUE(run.Heard("hi there\r")) << "the far end read \"" << run.HeardSoFar() << "\"";

  display.RequestClose(window);
}

}  // namespace

}  // namespace lunesk

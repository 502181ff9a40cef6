/*
 * Drives the window by running xdotool and xclip as child processes, each under a time limit.
 * Copying the text chains two context-menu picks and a clipboard read; a failed pick ends it with
 * empty text, so a caller can simply poll again.
 */
#include "tests/e2e/window_driver.h"

#include <fstream>
#include <iterator>

#include "tests/e2e/child_process.h"
#include "tests/support/wait.h"

using namespace std::chrono_literals;

namespace lunesk {

bool Tool(const std::vector<std::string>& argv, std::chrono::seconds limit) {
  const CommandResult result = RunCommand(argv, In(limit));
  return result.finished && result.exit_code == 0;
}

unsigned long FindMainWindow(std::chrono::seconds limit) {
  const CommandResult found =
      RunCommand({"xdotool", "search", "--sync", "--onlyvisible", "--name", kMainCaption}, In(limit));
  // xdotool prints one id to a line and stoul stops at the first line's end, so the first match
  // wins.
  return found.finished && found.exit_code == 0 ? std::stoul(found.output) : 0;
}

bool PickFromContextMenu(const VirtualDisplay& display, unsigned long window, const std::string& key) {
  if (!Tool({"xdotool", "mousemove", "--window", std::to_string(window), "100", "100", "click", "3"})) return false;
  if (!Eventually([&] { return display.PopupShown(); }, In(5s))) return false;
  Tool({"xdotool", "key", key});
  // A picked item closes the menu. One still open after 2 s took no pick, so Escape clears it for
  // the next try.
  if (Eventually([&] { return !display.PopupShown(); }, In(2s))) return true;
  Tool({"xdotool", "key", "Escape"});
  Eventually([&] { return !display.PopupShown(); }, In(2s));
  return false;
}

std::string CopyTerminalText(const VirtualDisplay& display, unsigned long window) {
  if (!PickFromContextMenu(display, window, "a") || !PickFromContextMenu(display, window, "c")) return "";
  const CommandResult clip = RunCommand({"xclip", "-o", "-selection", "clipboard"}, In(5s));
  return clip.finished ? clip.output : "";
}

std::string FileText(const std::string& path) {
  std::ifstream file(path);
  return std::string((std::istreambuf_iterator<char>(file)), {});
}

}  // namespace lunesk

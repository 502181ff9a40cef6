/*
 * Matches the local display named in the environment against the command lines of processes in
 * /proc that bear a known X server name, and turns a process's stat line into CPU seconds. Both
 * read through a helper that gives an empty string for a file it cannot open, so a process that
 * ends midway shows up as one without a name, arguments or figures.
 */
#include "bench/receive/x_server.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace lunesk {

namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool IsXServerName(const std::string& comm) {
  for (const char* name : {"Xvfb", "Xorg", "X", "Xwayland", "Xephyr", "Xvnc"}) {
    if (comm == name) return true;
  }
  return false;
}

// ":99" from ":99.0"; empty for a display on another host.
std::string LocalDisplay(const char* display) {
  if (!display || display[0] != ':') return {};
  const std::string name(display);
  return name.substr(0, name.find('.'));
}

std::vector<std::string> Arguments(pid_t pid) {
  const std::string cmdline = ReadWhole("/proc/" + std::to_string(pid) + "/cmdline");
  std::vector<std::string> args;
  std::string::size_type at = 0;
  while (at < cmdline.size()) {
    // Each argument ends in a NUL, so "X\0:0\0" gives "X" and ":0"; a last one without its NUL is
    // taken to the end of the text.
    const std::string::size_type end = cmdline.find('\0', at);
    args.push_back(cmdline.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return args;
}

}  // namespace

std::optional<pid_t> FindXServer() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && std::string(platform) != "xcb") return std::nullopt;
  const std::string display = LocalDisplay(std::getenv("DISPLAY"));
  if (display.empty()) return std::nullopt;
  std::vector<pid_t> servers;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // /proc also holds entries such as "self" and "meminfo"; letting only digits through keeps
    // stol from throwing on them.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(name));
    std::string comm = ReadWhole("/proc/" + name + "/comm");
    // The kernel ends comm with a line break, which would defeat the exact comparison of names.
    if (!comm.empty() && comm.back() == '\n') comm.pop_back();
    if (!IsXServerName(comm)) continue;
    for (const std::string& arg : Arguments(pid)) {
      if (arg == display) return pid;
    }
    servers.push_back(pid);
  }
  // A server started without naming its display serves the default one.
  if (servers.size() == 1 && display == ":0") return servers.front();
  return std::nullopt;
}

double ProcessCpuSecondsOf(pid_t pid) {
  const std::string stat = ReadWhole("/proc/" + std::to_string(pid) + "/stat");
  // The name stands in parentheses and may itself hold spaces or a ')', so only the last one marks
  // where the counted fields begin, two characters on.
  const std::string::size_type close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  double ticks = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number >= 14) ticks += std::strtod(field.c_str(), nullptr);
  }
  // At 100 ticks a second, 250 user and 50 system ticks give 3.0 seconds.
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace lunesk

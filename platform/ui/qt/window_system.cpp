// Qt: the options QApplication takes itself, and which platform plugin it
// would load. Qt aborts the process when no plugin can start, so the display
// servers that xcb and wayland need are tried here first.
#include "platform/ui/window_system.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lunesk {

namespace {

constexpr LayerOption kQtOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"geometry", true},      {"qwindowicon", true},
    {"icon", true},          {"qwindowtitle", true},
    {"title", true},         {"session", true},
    {"display", true},       {"name", true},
    {"style", true},         {"stylesheet", true},
    {"reverse", false},      {"widgetcount", false},
    {"nograb", false},       {"dograb", false},
    {"sync", false},         {"testability", false},
};

// The value of Qt's option `name` on the command line, "" when not given.
std::string QtOptionValue(int argc, char** argv, std::string_view name) {
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (!argument.starts_with('-')) continue;
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    if (argument == name && i + 1 < argc) return argv[i + 1];
    if (argument.starts_with(name) && argument.substr(name.size()).starts_with('='))
      return std::string(argument.substr(name.size() + 1));
  }
  return "";
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The plugins Qt would try in turn: -platform, else QT_QPA_PLATFORM, else
// its default, which on Linux is an X or Wayland server, whichever is there.
std::vector<std::string> PlatformNames(int argc, char** argv) {
  std::string names = QtOptionValue(argc, argv, "platform");
  if (names.empty()) names = Environment("QT_QPA_PLATFORM");
  if (names.empty()) return {"xcb", "wayland"};
  std::vector<std::string> list;
  for (std::size_t start = 0; start <= names.size();) {
    const std::size_t end = std::min(names.find(';', start), names.size());
    const std::string entry = names.substr(start, end - start);
    list.push_back(entry.substr(0, entry.find(':')));  // arguments follow a ':'
    start = end + 1;
  }
  return list;
}

bool XServerOpens(const std::string& display) {
  Display* connection = XOpenDisplay(display.empty() ? nullptr : display.c_str());
  if (!connection) return false;
  XCloseDisplay(connection);
  return true;
}

// The compositor's socket, named by WAYLAND_DISPLAY.
bool WaylandSocketThere() {
  const std::string name = Environment("WAYLAND_DISPLAY");
  if (name.empty()) return false;
  const std::filesystem::path socket = name.starts_with('/')
                                           ? std::filesystem::path(name)
                                           : std::filesystem::path(Environment("XDG_RUNTIME_DIR")) / name;
  std::error_code error;
  return std::filesystem::is_socket(socket, error);
}

bool PlatformOpens(const std::string& name, int argc, char** argv) {
  if (name == "xcb") return XServerOpens(QtOptionValue(argc, argv, "display"));
  if (name.starts_with("wayland")) return WaylandSocketThere();
  // The others (offscreen, minimal, vnc, eglfs, linuxfb) need no server to
  // connect to: Qt judges them itself.
  return true;
}

}  // namespace

std::span<const LayerOption> WindowLayerOptions() { return kQtOptions; }

bool DisplayReachable(int argc, char** argv) {
  for (const std::string& name : PlatformNames(argc, argv))
    if (PlatformOpens(name, argc, argv)) return true;
  return false;
}

}  // namespace lunesk

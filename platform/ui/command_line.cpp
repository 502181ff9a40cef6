#include "platform/ui/command_line.h"

#include <cstdio>
#include <string_view>

namespace lunesk {

namespace {

const char kVersion[] = "Lunesk " LUNESK_VERSION "\n";

const char kHelp[] =
    "Usage: lunesk [--help] [--version]\n"
    "\n"
    "Lunesk, an ASCII / HEX serial terminal. It opens one window: pick a port\n"
    "(COM1 to COM8), a baud rate, data bits and stop bits, then tick \"Connected\".\n"
    "\n"
    "COMn is the device that $XDG_CONFIG_HOME/lunesk/ports/comn links to\n"
    "(default ~/.config/lunesk/ports/comn), else /dev/ttyS<n-1>. For example:\n"
    "  mkdir -p ~/.config/lunesk/ports\n"
    "  ln -s /dev/serial/by-id/usb-... ~/.config/lunesk/ports/com3\n"
    "\n"
    "The settings are kept in Brisko.ini in the directory Lunesk starts in.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n";

int Print(const char* text) {
  // A closed or full standard output is worth a failing exit code.
  return std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") return Print(kHelp);
    if (argument == "--version") return Print(kVersion);
  }
  return std::nullopt;
}

}  // namespace lunesk

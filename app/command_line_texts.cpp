/*
 * Builds the terminal texts as strings for the caller to print, with one usage line shared by the
 * help and the usage errors.
 */
#include "app/command_line_texts.h"

#include "app/settings_file_name.h"

namespace lunesk {

namespace {

// Built during static initialisation, so another file's static initialiser must not call HelpText
// or UsageErrorText.
const std::string kUsage = "Usage: lunesk [--help] [--version]\n";

}  // namespace

std::string HelpText() {
  return kUsage +
         "\n"
         "Lunesk, an ASCII / HEX serial terminal. It opens one window: pick a port\n"
         "(COM1 to COM8), a baud rate, data bits and stop bits, then tick \"Connected\".\n"
         "\n"
         "COMn is the device that $XDG_CONFIG_HOME/lunesk/ports/comn links to\n"
         "(default ~/.config/lunesk/ports/comn), else /dev/ttyS<n-1>. For example:\n"
         "  mkdir -p ~/.config/lunesk/ports\n"
         "  ln -s /dev/serial/by-id/usb-... ~/.config/lunesk/ports/com3\n"
         "\n"
         "The settings are kept in " +
         std::string(kSettingsFileName) +
         " in the directory Lunesk starts in.\n"
         "\n"
         "Options:\n"
         "  -h, --help     show this help and exit\n"
         "      --version  show the version and exit\n";
}

// LUNESK_VERSION has to be a string literal, since it is joined to its neighbours at compile time.
std::string VersionText() { return "Lunesk " LUNESK_VERSION "\n"; }

// A request other than UnknownOption is worded as an unexpected argument, so the caller has to
// answer Help and Version itself.
std::string UsageErrorText(const CommandLineDecision& decision) {
  const std::string what =
      decision.request == CommandLineRequest::UnknownOption ? "unknown option" : "unexpected argument";
  return "lunesk: " + what + " '" + decision.argument + "'\n" + kUsage + "Try 'lunesk --help' for more information.\n";
}

std::string NoDisplayText() {
  return "cannot open a display: no X or Wayland server could be reached (DISPLAY, WAYLAND_DISPLAY).\n"
         "Start Lunesk within a desktop session.";
}

}  // namespace lunesk

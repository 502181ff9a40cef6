#pragma once
// Command lines the program answers without a window, the same on every
// platform: what each must exit with and the first line it must print.
#include <string>
#include <vector>

namespace lunesk {

struct CommandLineCase {
  std::string name;
  std::vector<std::string> args;
  int exit_code;
  bool on_error;  // the answer goes to standard error, not standard output
  std::string first_line;
};

inline std::vector<CommandLineCase> AnsweredCommandLines(const std::string& version) {
  return {
      {"help", {"--help"}, 0, false, "Usage: lunesk [--help] [--version]"},
      {"short help", {"-h"}, 0, false, "Usage: lunesk [--help] [--version]"},
      {"version", {"--version"}, 0, false, "Lunesk " + version},
      {"unknown option", {"--bogus"}, 2, true, "lunesk: unknown option '--bogus'"},
      {"unknown short option", {"-x"}, 2, true, "lunesk: unknown option '-x'"},
      {"stray argument", {"COM3"}, 2, true, "lunesk: unexpected argument 'COM3'"},
      {"error before help", {"--bogus", "--help"}, 2, true, "lunesk: unknown option '--bogus'"},
  };
}

// The first line of `text`, without its end.
inline std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace lunesk

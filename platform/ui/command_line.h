#pragma once
// What the command line asks of the program, decided before the application
// object exists, so that answers and usage errors need no display. The
// words and exit codes are the program's; this only reads the arguments and
// writes what it is given.
#include <span>
#include <string>
#include <string_view>

namespace lunesk {

// An option the window layer takes for itself (a toolkit's style, its
// platform). Given with one dash or two; with `takes_value` its value is the
// next argument or follows an '='.
struct LayerOption {
  std::string_view name;  // without dashes: "style"
  bool takes_value;
};

enum class CommandLineRequest { Run, Help, Version, UnknownOption, StrayArgument };

struct CommandLineDecision {
  CommandLineRequest request = CommandLineRequest::Run;
  std::string argument;  // the one that was wrong, for a usage error
};

// Reads the arguments in order: the first that asks for an answer (--help,
// -h, --version) or that is wrong (an option neither ours nor the layer's, a
// word that is no option) decides. Otherwise the program runs.
CommandLineDecision DecideCommandLine(int argc, char** argv, std::span<const LayerOption> layer_options);

// Writes `text` to standard output, or error; returns whether all of it went.
bool PrintToOutput(const std::string& text);
bool PrintToError(const std::string& text);

}  // namespace lunesk

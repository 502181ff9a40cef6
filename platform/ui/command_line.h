#pragma once
// The options a desktop program answers on the terminal instead of opening
// its window. They are looked at before the application object exists, so
// they work without a display.
#include <optional>

namespace lunesk {

// With --help (or -h) or --version among the arguments, prints the answer to
// standard output and returns the exit code. Otherwise returns nothing: the
// program starts its window, and the window layer takes its own options.
std::optional<int> AnswerCommandLine(int argc, char** argv);

}  // namespace lunesk

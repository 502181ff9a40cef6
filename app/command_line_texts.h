#pragma once
// The program's own words on the terminal: its help and version, what was
// wrong with a command line it cannot run with, and why it could not start
// without a display.
#include <string>

#include "platform/ui/command_line.h"

namespace lunesk {

std::string HelpText();
std::string VersionText();
// What was wrong, on the first line, then how the program is used.
std::string UsageErrorText(const CommandLineDecision& decision);
std::string NoDisplayText();

}  // namespace lunesk

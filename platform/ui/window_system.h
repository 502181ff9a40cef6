#pragma once
// What the window layer brings to the start of a run, before the
// application object exists: the options its toolkit takes from the command
// line, and whether a display to show the window on can be reached, so that
// a run without one ends with a message rather than the toolkit's abort.
#include <span>

#include "platform/ui/command_line.h"

namespace lunesk {

std::span<const LayerOption> WindowLayerOptions();

// Whether the window system the run would use can be opened, as far as can
// be told without opening the application.
bool DisplayReachable(int argc, char** argv);

}  // namespace lunesk

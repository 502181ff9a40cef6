// Windows: the system's own window classes take no options, and the desktop
// is always there; a failure to make the window is reported as it comes.
#include "platform/ui/window_system.h"

namespace lunesk {

std::span<const LayerOption> WindowLayerOptions() { return {}; }

bool DisplayReachable(int, char**) { return true; }

}  // namespace lunesk

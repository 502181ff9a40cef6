#pragma once
// The screen colour of a TColor, system colours taken from the desktop's
// own, and a brush to paint it with.
#include <windows.h>

#include "platform/ui/types.h"

namespace lunesk {

COLORREF ScreenColor(TColor color);
// Brushes live as long as the process; one per colour.
HBRUSH BrushFor(TColor color);

}  // namespace lunesk

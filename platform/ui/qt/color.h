#pragma once
#include <QColor>

#include "platform/ui/types.h"

namespace lunesk {

// The screen colour of a TColor, system colours taken from the palette.
QColor ToQColor(TColor color);

}  // namespace lunesk

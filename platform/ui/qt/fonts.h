#pragma once
#include <QFont>

namespace lunesk {

// The window's font: "MS Sans Serif" 11 pixels high where installed, else
// the nearest sans-serif of that height.
QFont WindowFont();
// The terminal's font: "Courier" 11 pixels high, else the nearest fixed-pitch.
QFont TerminalFont();

}  // namespace lunesk

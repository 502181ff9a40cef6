#pragma once
// The window's font: "MS Sans Serif" 11 pixels high at 96 dpi where
// installed, else the system's nearest sans-serif of that height; scaled to
// the DPI a window is laid out at. Every control but the terminal area uses
// it.
#include <windows.h>

namespace lunesk {

HFONT WindowFont(int dpi);
// Gives `window` the font of its DPI.
void UseWindowFont(HWND window);
// The width of `text` in the window's font, in 96-dpi units.
int TextWidth(HWND window, const wchar_t* text);

}  // namespace lunesk

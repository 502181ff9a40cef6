#pragma once
// The window's font: "MS Sans Serif" 11 pixels high where installed, else the
// system's nearest sans-serif of that height. Every control but the terminal
// area uses it.
#include <windows.h>

namespace lunesk {

HFONT WindowFont();
void UseWindowFont(HWND window);
// The width of `text` in the window font, in pixels.
int TextWidth(HWND window, const wchar_t* text);

}  // namespace lunesk

#pragma once
// Sizes in 96-dpi units, the units the window is described and its settings
// kept in, scaled to the dots per inch a window is laid out for. A top-level
// window keeps the DPI it was last laid out at, so that a layout can be
// carried from one DPI to another when the window moves to a screen of
// another scale; its child windows share it.
#include <windows.h>

namespace lunesk {

inline constexpr int kDesignDpi = 96;

// The DPI `window` is laid out at: the one last set for its top-level
// window, else the one Windows gives it (the system's before Windows 10).
int LayoutDpi(HWND window);
// Marks a top-level window as laid out at `dpi` from now on.
void SetLayoutDpi(HWND top_level, int dpi);

// 96-dpi units in pixels of `window`, and back, rounded to the nearest; a
// result beyond the range of int is that range's nearest end.
int ToPixels(HWND window, int units);
int ToUnits(HWND window, int pixels);

}  // namespace lunesk

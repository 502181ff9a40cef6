#pragma once

namespace lunesk {

// The outer sizes and places a top-level window may take. Whatever size it
// is given, the desktop keeps a window where it can be seen, moved and
// closed: within the screen's available area, no smaller than its smallest
// framed window.

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// Smallest outer size: a title bar with its buttons (136 x 39 at 96 pixels
// per inch, where both platforms keep their logical pixels), and at least
// the frame around one pixel of client area, since a window without a client
// area is never mapped.
WindowSize SmallestOuterSize(WindowSize frame);

// `wanted` brought within the smallest size and `available` (the screen's
// area less its panels; an empty one sets no upper bound), each dimension on
// its own.
WindowSize BoundedOuterSize(WindowSize wanted, WindowSize frame, WindowSize available);

// A window's outer rectangle, or a screen's available area, in the desktop's
// coordinates.
struct WindowRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowRect&) const = default;
};

// `wanted` with its size bounded as above, then moved left and up (or right
// and down) as little as makes it lie within `area`, so that a window grown
// where it stands keeps its left and top edges while it fits. Where even the
// bounded size is larger than the area, it starts at the area's left or top
// edge. An empty area changes only the size.
WindowRect PlacedOuterRect(WindowRect wanted, WindowSize frame, WindowRect area);

}  // namespace lunesk

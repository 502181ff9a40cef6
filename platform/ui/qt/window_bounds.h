#pragma once
// The outer sizes a top-level window may take. Whatever size it is given,
// the desktop keeps a window where it can be seen, moved and closed: no
// larger than the screen's available area, no smaller than its smallest
// framed window.
#include <QSize>

// Smallest outer size: a title bar with its buttons (136 x 39 at 96 pixels
// per inch; Qt's scaling keeps logical pixels at that density), and at least
// the frame around one pixel of client area, since a window without a client
// area is never mapped.
QSize SmallestOuterSize(QSize frame);

// `wanted` brought within the smallest size and `available` (the screen's
// area less its panels; an empty one sets no upper bound), each dimension on
// its own.
QSize BoundedOuterSize(QSize wanted, QSize frame, QSize available);

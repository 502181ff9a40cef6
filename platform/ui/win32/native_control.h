#pragma once
// What a control stands on with Win32: a window handle. The shared headers
// name this; only this side's code knows the window classes behind it.
struct HWND__;

namespace lunesk {

using NativeControl = HWND__*;

}  // namespace lunesk

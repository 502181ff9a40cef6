#pragma once
// Windows the system could not make: without a display, or with the desktop
// not ready, CreateWindowExW returns no window. The caller gets an error
// saying why instead of a null handle that a later call trips over.
#include <windows.h>

namespace lunesk {

// `window` as CreateWindowExW returned it. When it is null, throws an
// Exception "Cannot create the window: " and the system's reason.
HWND CheckCreated(HWND window);

}  // namespace lunesk

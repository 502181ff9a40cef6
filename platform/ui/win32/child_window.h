#pragma once
// A control's window inside its parent's: created visible, in the window
// font, drawn only where its siblings are not.
#include <windows.h>

namespace lunesk {

class TWinControl;

// Throws when the system cannot make the window.
HWND NewChildWindow(TWinControl* parent, const wchar_t* window_class, DWORD style, DWORD ex_style = 0);

// The window class's name, e.g. L"ComboBox".
bool HasClass(HWND window, const wchar_t* window_class);

}  // namespace lunesk

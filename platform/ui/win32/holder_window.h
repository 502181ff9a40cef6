#pragma once
// What the form's and the panels' windows do alike: paint their colour, lend
// it to the captions and tick boxes on them, pass the controls' notifications
// back to the controls, and re-align the children when resized.
#include <windows.h>

#include <optional>

namespace lunesk {

// Handles the messages every holder handles; nothing for the others.
std::optional<LRESULT> HandleHolderMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Registers a window class of ours for holders, once.
void RegisterHolderClass(const wchar_t* name, WNDPROC procedure, UINT style = 0);

}  // namespace lunesk

#pragma once
// What the end-to-end tests do to the program's window with the X tools, as
// a user would: find it, pick from its terminal area's context menu, copy
// its text out through the clipboard.
#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e/x_display.h"

namespace lunesk {

inline const char* kMainCaption = "ASCII / HEX SERIAL TERMINAL";

// Runs an X tool (or any command); true when it ended well in time.
bool Tool(const std::vector<std::string>& argv, std::chrono::seconds limit = std::chrono::seconds(15));

// The program's main window once it is on the screen; 0 if it never came.
unsigned long FindMainWindow(std::chrono::seconds limit);

// Opens the terminal area's context menu and picks an item by its key; false
// when the item could not be picked (disabled: nothing to select yet).
bool PickFromContextMenu(const VirtualDisplay& display, unsigned long window, const std::string& key);

// The terminal text as the window itself copies it: Select All, then Copy.
std::string CopyTerminalText(const VirtualDisplay& display, unsigned long window);

// A file's whole content; empty when it is not there.
std::string FileText(const std::string& path);

}  // namespace lunesk

#pragma once
// Tab and Shift+Tab move the focus through a form's controls in the order of
// its TabSequence, skipping those that cannot take it, as a dialog does. A
// control that asks for Tab itself (DLGC_WANTTAB) keeps it.
#include <windows.h>

namespace lunesk {

// True when `message` was such a key and the focus has moved; the message
// is then done with (no character is made of it).
bool MoveFocusByTab(const MSG& message);

}  // namespace lunesk

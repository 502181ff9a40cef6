#pragma once
// Which control a window stands for, so that messages to a window, or to its
// parent about it, reach the control.
struct HWND__;

namespace lunesk {

class TControl;

void AttachControl(HWND__* window, TControl* control);
void DetachControl(HWND__* window);
// nullptr for a window no control stands for (or no longer does).
TControl* ControlOf(HWND__* window);

}  // namespace lunesk

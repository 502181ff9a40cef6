#pragma once
// The top-level window behind a form: it asks the form before closing,
// remembers which control had the focus when it was left and gives it back
// when it is active again, and tells the form of its first activation.
#include <windows.h>

namespace lunesk {

// Throws when the system cannot make the window.
HWND NewFormWindow();
void UseProgramIcon(HWND form);

// The control that has, or gets once the form is active, the focus.
void KeepFocus(HWND form, HWND control);
// Raises the first activation after `ms` if the desktop never activates the form.
void StartActivationFallback(HWND form, unsigned ms);
// Tells the form, from the message queue, that it has closed.
void PostClosed(HWND form);

}  // namespace lunesk

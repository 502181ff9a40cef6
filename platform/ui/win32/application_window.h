#pragma once
// The program's application window: top-level, shown at no size so that it
// is never seen, with the application title and the program's icon. It owns
// the forms, so the taskbar shows this one entry, named after the title, and
// none for the forms. What the taskbar asks of the entry reaches the main
// form: activation, restoring and closing; minimising the main form
// minimises the entry and, with it, the forms it owns.
#include <windows.h>

#include <string>

namespace lunesk {

// Made by the application object, which destroys it after its forms. Throws
// when the system cannot make it.
HWND CreateApplicationWindow();
void DestroyApplicationWindow();
// The window that owns new forms; nullptr while there is no application.
HWND ApplicationWindow();

void SetApplicationTitle(const std::string& title);
// The form that the entry's close command closes.
void SetApplicationMainForm(HWND form);
HWND ApplicationMainForm();
// Puts the entry on the taskbar, without taking the activation.
void ShowApplicationWindow();
// Minimises the entry, which hides the forms it owns.
void MinimiseApplication();

}  // namespace lunesk

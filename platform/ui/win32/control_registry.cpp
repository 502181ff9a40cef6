/*
 * Keeps the control's address as a property on the window itself, so a lookup needs no table and
 * finds nothing after detaching.
 */
#include "platform/ui/win32/control_registry.h"

#include <windows.h>

namespace lunesk {

namespace {
const wchar_t kProperty[] = L"Lunesk.Control";
}

void AttachControl(HWND window, TControl* control) { SetPropW(window, kProperty, control); }
void DetachControl(HWND window) { RemovePropW(window, kProperty); }
TControl* ControlOf(HWND window) { return window ? static_cast<TControl*>(GetPropW(window, kProperty)) : nullptr; }

}  // namespace lunesk

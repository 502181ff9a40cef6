/*
 * Turns a Tab key message into a focus move within the form that owns the target window. The
 * form's tab sequence is cut down to the controls that can take focus, the focused one is looked
 * up in it, and its neighbour gets the focus, wrapping at both ends.
 */
#include "platform/ui/win32/tab_keys.h"

#include <algorithm>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/win32/child_window.h"
#include "platform/ui/win32/control_registry.h"

namespace lunesk {

namespace {

bool IsTabKey(const MSG& message) {
  // GetKeyState is negative while a key is down, so Tab with Ctrl or Alt held is left to others.
  return message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 &&
         GetKeyState(VK_MENU) >= 0;
}

bool WantsTab(const MSG& message) {
  const LRESULT wants = SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message));
  return (wants & DLGC_WANTTAB) != 0;
}

std::vector<TControl*> Focusable(const TForm& form) {
  std::vector<TControl*> sequence = form.TabSequence();
  std::erase_if(sequence, [](TControl* control) { return !control->CanFocus(); });
  return sequence;
}

// A box's text has all of its text selected when tabbed into, as in a dialog.
void SelectAllText(HWND control) {
  if (HasClass(control, L"Edit")) SendMessageW(control, EM_SETSEL, 0, -1);
  if (HasClass(control, L"ComboBox")) SendMessageW(control, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

}  // namespace

bool MoveFocusByTab(const MSG& message) {
  if (!IsTabKey(message) || !message.hwnd) return false;
  const auto* form = dynamic_cast<const TForm*>(ControlOf(GetAncestor(message.hwnd, GA_ROOT)));
  if (!form || WantsTab(message)) return false;
  const std::vector<TControl*> sequence = Focusable(*form);
  // With nowhere to go the key still counts as handled, so no tab character is made of it.
  if (sequence.empty()) return true;
  const auto current = std::find_if(sequence.begin(), sequence.end(), [](TControl* c) { return c->Focused(); });
  const bool backwards = GetKeyState(VK_SHIFT) < 0;
  std::size_t next = 0;
  if (current == sequence.end()) {
    next = backwards ? sequence.size() - 1 : 0;
  } else {
    const auto at = static_cast<std::size_t>(current - sequence.begin());
    // The size is added before 1 is taken off because the index is unsigned: of 3 controls,
    // Shift+Tab at 0 gives (0 + 3 - 1) % 3 = 2.
    next = backwards ? (at + sequence.size() - 1) % sequence.size() : (at + 1) % sequence.size();
  }
  sequence[next]->SetFocus();
  SelectAllText(sequence[next]->Widget());
  return true;
}

}  // namespace lunesk

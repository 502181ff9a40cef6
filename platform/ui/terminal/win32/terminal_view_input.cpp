// The terminal view's keyboard, mouse and context menu: the window's
// messages handed to the controller, which decides what they do. The
// keyboard layout gives the typed characters (WM_CHAR); the keys that type
// none come as WM_KEYDOWN.
#include "platform/sys/win32/windows_api.h"

#include <optional>

#include "platform/ui/terminal/win32/terminal_view.h"
#include "platform/ui/win32/wide_text.h"

namespace lunesk {
namespace {

bool Down(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

std::optional<EditKey> EditKeyOf(unsigned key) {
  switch (key) {
    case VK_LEFT:
      return EditKey::kLeft;
    case VK_RIGHT:
      return EditKey::kRight;
    case VK_UP:
      return EditKey::kUp;
    case VK_DOWN:
      return EditKey::kDown;
    case VK_PRIOR:
      return EditKey::kPageUp;
    case VK_NEXT:
      return EditKey::kPageDown;
    case VK_HOME:
      return EditKey::kHome;
    case VK_END:
      return EditKey::kEnd;
    case VK_DELETE:
      return EditKey::kDelete;
    case VK_INSERT:
      return EditKey::kInsert;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool TerminalView::OnKeyDown(unsigned key) {
  if (const std::optional<EditKey> edit = EditKeyOf(key)) return OnEditKey(*edit, Down(VK_SHIFT), Down(VK_CONTROL));
  OnOtherKey();
  return false;
}

void TerminalView::OnChar(wchar_t c) {
  // Tab moves the focus; Ctrl+I types the same code and is a character.
  if (c == L'\t' && !Down(VK_CONTROL)) return;
  if (const std::optional<unsigned char> byte = TypedCharacter(c)) OnTyped(*byte);
}

void TerminalView::ShowContextMenu(int x, int y) {
  if (x == -1 && y == -1) {  // from the keyboard: at the caret
    POINT at{kMargin, 0};
    ::ClientToScreen(window_, &at);
    x = at.x;
    y = at.y;
  }
  const std::vector<TerminalMenuItem> items = ContextMenu();
  HMENU menu = ::CreatePopupMenu();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i].label) {
      ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    ::AppendMenuW(menu, MF_STRING | (items[i].enabled ? MF_ENABLED : MF_GRAYED), i + 1, ToWide(items[i].label).c_str());
  }
  const auto chosen = static_cast<std::size_t>(
      ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, window_, nullptr));
  ::DestroyMenu(menu);
  if (chosen > 0 && chosen <= items.size()) Run(items[chosen - 1].command);
}

}  // namespace lunesk

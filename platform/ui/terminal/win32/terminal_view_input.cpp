// The terminal view's keyboard, mouse and context-menu handling: the local
// editing of a multi-line edit box. The keyboard layout gives the typed
// characters (WM_CHAR); the keys that type none come as WM_KEYDOWN.
#include "platform/sys/win32/windows_api.h"

#include <optional>

#include "platform/ui/terminal/win32/terminal_view.h"
#include "platform/ui/terminal/win32/typed_character.h"

namespace lunesk {
namespace {

enum MenuCommand { kCut = 1, kCopy, kPaste, kDelete, kSelectAll, kSaveAs };

bool Down(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

std::optional<CaretMove> MoveFor(unsigned key, bool ctrl) {
  switch (key) {
    case VK_LEFT:
      return CaretMove::kLeft;
    case VK_RIGHT:
      return CaretMove::kRight;
    case VK_UP:
      return CaretMove::kUp;
    case VK_DOWN:
      return CaretMove::kDown;
    case VK_PRIOR:
      return CaretMove::kPageUp;
    case VK_NEXT:
      return CaretMove::kPageDown;
    case VK_HOME:
      return ctrl ? CaretMove::kTextHome : CaretMove::kRowHome;
    case VK_END:
      return ctrl ? CaretMove::kTextEnd : CaretMove::kRowEnd;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool TerminalView::OnKeyDown(unsigned key) {
  const bool shift = Down(VK_SHIFT);
  const bool ctrl = Down(VK_CONTROL);
  if (const std::optional<CaretMove> move = MoveFor(key, ctrl)) {
    editor_.Move(*move, shift);
    Changed();
    return true;
  }
  editor_.ForgetColumn();
  switch (key) {
    case VK_DELETE:
      if (shift) {
        CutSelection();
      } else {
        editor_.DeleteForward();
        Changed();
      }
      return true;
    case VK_INSERT:
      if (ctrl) CopySelection();
      if (shift && !ctrl) Paste();
      return ctrl || shift;
    default:
      return false;
  }
}

void TerminalView::OnChar(wchar_t c) {
  // A character beyond the first plane comes in two halves.
  if (IS_HIGH_SURROGATE(c)) {
    high_surrogate_ = c;
    return;
  }
  std::wstring character;
  if (IS_LOW_SURROGATE(c) && high_surrogate_) character.push_back(high_surrogate_);
  high_surrogate_ = 0;
  character.push_back(c);
  // Tab moves the focus; Ctrl+I types the same code and is a character.
  const bool ctrl = Down(VK_CONTROL);
  if (c == L'\t' && !ctrl) return;
  // A character outside the code page is typed as '?', as every program
  // working in the code page gets it, and as the edit boxes send it.
  const unsigned char byte = AnsiByteOf(character).value_or('?');
  if (byte == 0) return;
  if (byte == '\r' && !wantReturns) {
    TypeCharacter('\r');
    return;
  }
  if (keyHook && keyHook(byte)) return;
  OnTypedByte(byte);
}

// What the view does itself with a typed character that the key hook let
// through: control codes are the editing keys that type them.
bool TerminalView::OnTypedByte(unsigned char byte) {
  switch (byte) {
    case '\r':
    case '\n':  // Ctrl+Enter
      TypeCharacter('\r');
      return true;
    case '\b':
      editor_.DeleteBackward();
      Changed();
      return true;
    case 1:  // Ctrl+A
      SelectAll();
      return true;
    case 3:  // Ctrl+C
      CopySelection();
      return true;
    case 22:  // Ctrl+V
      Paste();
      return true;
    case 24:  // Ctrl+X
      CutSelection();
      return true;
    default:
      break;
  }
  // AltGr holds Ctrl down too: a printable character is typed whatever the
  // modifiers that made it.
  if (byte < 0x20 || byte == 0x7F) return false;
  TypeCharacter(static_cast<char>(byte));
  return true;
}

void TerminalView::OnMouse(int x, int y, bool extend) {
  editor_.ForgetColumn();
  // Dragging past the top or bottom edge scrolls, as the caret follows the mouse.
  editor_.MoveCaret(PositionAt(x, y), extend);
  Changed();
}

void TerminalView::SelectWordAt(int x, int y) {
  editor_.SelectWordAt(PositionAt(x, y));
  Changed();
}

void TerminalView::ShowContextMenu(int x, int y) {
  if (x == -1 && y == -1) {  // from the keyboard: at the caret
    POINT at{kMargin, 0};
    ::ClientToScreen(window_, &at);
    x = at.x;
    y = at.y;
  }
  const UINT selected = SelLength() > 0 ? MF_ENABLED : MF_GRAYED;
  HMENU menu = ::CreatePopupMenu();
  ::AppendMenuW(menu, MF_STRING | selected, kCut, L"Cu&t");
  ::AppendMenuW(menu, MF_STRING | selected, kCopy, L"&Copy");
  ::AppendMenuW(menu, MF_STRING, kPaste, L"&Paste");
  ::AppendMenuW(menu, MF_STRING | selected, kDelete, L"&Delete");
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(menu, MF_STRING | (Length() > 0 ? MF_ENABLED : MF_GRAYED), kSelectAll, L"Select &All");
  if (saveHook) {
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, kSaveAs, L"&Save As...");
  }
  const int command = static_cast<int>(
      ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, window_, nullptr));
  ::DestroyMenu(menu);
  RunMenuCommand(command);
}

void TerminalView::RunMenuCommand(int command) {
  switch (command) {
    case kCut:
      return CutSelection();
    case kCopy:
      return CopySelection();
    case kPaste:
      return Paste();
    case kDelete:
      return DeleteSelection();
    case kSelectAll:
      return SelectAll();
    case kSaveAs:
      if (saveHook) saveHook();
      return;
    default:
      return;
  }
}

}  // namespace lunesk

// Typed keys on the Win32 view: the keyboard layout's characters reach the
// key hook as bytes of the code page; what the hook consumes is not typed,
// what it lets through is; the keys that type nothing edit and move locally.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/terminal/win32/view_window.h"

namespace lunesk {

namespace {

// Records what reaches the key hook; consumes it when told to.
struct HookLog {
  std::vector<unsigned char> seen;
  bool consume = true;
  void Attach(TerminalView& view) {
    view.keyHook = [this](unsigned char key) {
      seen.push_back(key);
      return consume;
    };
  }
};

// A key pressed and released as the keyboard driver posts it.
void PressKey(HWND window, UINT key) {
  const UINT scan = ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  ::PostMessageW(window, WM_KEYDOWN, key, 1 | (scan << 16));
  ::PostMessageW(window, WM_KEYUP, key, 1 | (scan << 16) | (1u << 30) | (1u << 31));
  PumpMessages();
}

// Holds Shift or Ctrl down as far as GetKeyState tells.
void HoldKey(int key, bool down) {
  BYTE state[256];
  ::GetKeyboardState(state);
  state[key] = down ? 0x80 : 0;
  ::SetKeyboardState(state);
}

TEST(KeysWin32, KeysTypedOnTheKeyboardReachTheHookAsCharacters) {
  ViewWindow window;
  HookLog hook;
  hook.Attach(window.view());
  for (const UINT key : {UINT{'H'}, UINT{'I'}, UINT{'7'}, UINT{VK_SPACE}, UINT{VK_RETURN}, UINT{VK_BACK}}) {
    PressKey(window.handle(), key);
  }
  EXPECT_EQ(hook.seen, (std::vector<unsigned char>{'h', 'i', '7', ' ', 13, 8}));
  EXPECT_EQ(window.view().Text(), "");  // all consumed: nothing typed
}

struct TypedCase {
  wchar_t character;
  int byte;           // -1: the hook never sees it
  const char* typed;  // what the view types when the hook lets it through
};

TEST(KeysWin32, CharactersBecomeCodePageBytesOrAQuestionMark) {
  ASSERT_EQ(::GetACP(), 1252u) << "the table below is for Windows-1252";
  const TypedCase cases[] = {
      {L'a', 'a', "a"},          {L'\u00E9', 0xE9, "\xE9"},  // in the code page
      {L'\u20AC', 0x80, "\x80"},                             // the euro sign, 0x80 in this code page
      {L'\u4E2D', '?', "?"},                                 // not in it: a question mark
      {L'\u0100', '?', "?"},                                 // not a best-fit look-alike either
      {L'\r', 13, "\r\n"},                                   // Enter types a whole line break
      {L'\x1B', 27, ""},                                     // Escape types nothing
      {L'\t', -1, ""},                                       // Tab moves the focus instead
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.character));
    ViewWindow window;
    HookLog hook;
    hook.Attach(window.view());
    hook.consume = false;
    ::SendMessageW(window.handle(), WM_CHAR, c.character, 1);
    if (c.byte < 0) {
      EXPECT_TRUE(hook.seen.empty());
    } else {
      EXPECT_EQ(hook.seen, std::vector<unsigned char>{static_cast<unsigned char>(c.byte)});
    }
    EXPECT_EQ(window.view().Text(), c.typed);
  }
}

TEST(KeysWin32, AConsumedKeyInsertsNothingAndALetThroughOneIsTyped) {
  ViewWindow window;
  TerminalView& view = window.view();
  HookLog hook;
  hook.Attach(view);
  view.SetText("ab");
  view.SetSelection(TextOffset{1}, 0);
  ::SendMessageW(window.handle(), WM_CHAR, L'x', 1);
  ::SendMessageW(window.handle(), WM_CHAR, L'\b', 1);
  EXPECT_EQ(view.Text(), "ab");
  hook.consume = false;
  ::SendMessageW(window.handle(), WM_CHAR, L'x', 1);
  EXPECT_EQ(view.Text(), "axb");
  ::SendMessageW(window.handle(), WM_CHAR, L'\b', 1);
  ::SendMessageW(window.handle(), WM_CHAR, L'\b', 1);
  EXPECT_EQ(view.Text(), "b");
  EXPECT_EQ(hook.seen, (std::vector<unsigned char>{'x', 8, 'x', 8, 8}));
}

TEST(KeysWin32, WithoutWantReturnsEnterBypassesTheHook) {
  ViewWindow window;
  HookLog hook;
  hook.Attach(window.view());
  window.view().wantReturns = false;
  ::SendMessageW(window.handle(), WM_CHAR, L'\r', 1);
  EXPECT_TRUE(hook.seen.empty());
  EXPECT_EQ(window.view().Text(), "\r\n");
}

TEST(KeysWin32, CtrlWithALetterIsACharacterForTheHookFirst) {
  ViewWindow window;
  TerminalView& view = window.view();
  HookLog hook;
  hook.Attach(view);
  view.SetText("one two");
  HoldKey(VK_CONTROL, true);
  ::SendMessageW(window.handle(), WM_CHAR, 1, 1);  // Ctrl+A, consumed: selects nothing
  EXPECT_EQ(view.SelLength(), 0u);
  ::SendMessageW(window.handle(), WM_CHAR, L'\t', 1);  // Ctrl+I types 9
  hook.consume = false;
  ::SendMessageW(window.handle(), WM_CHAR, 1, 1);  // let through: Select All
  HoldKey(VK_CONTROL, false);
  EXPECT_EQ(view.SelLength(), 7u);
  EXPECT_EQ(hook.seen, (std::vector<unsigned char>{1, 9, 1}));
  EXPECT_EQ(view.Text(), "one two");
}

TEST(KeysWin32, ACharacterMadeWithAltGrIsTyped) {
  ViewWindow window;
  HookLog hook;
  hook.Attach(window.view());
  hook.consume = false;
  // AltGr is Ctrl and Alt to the system, as when it types @ on many layouts.
  HoldKey(VK_CONTROL, true);
  HoldKey(VK_MENU, true);
  ::SendMessageW(window.handle(), WM_CHAR, L'@', 1);
  ::SendMessageW(window.handle(), WM_CHAR, L'\u20AC', 1);
  HoldKey(VK_MENU, false);
  HoldKey(VK_CONTROL, false);
  EXPECT_EQ(hook.seen, (std::vector<unsigned char>{'@', 0x80}));
  EXPECT_EQ(window.view().Text(), "@\x80");
}

TEST(KeysWin32, MovementAndEditingKeysActLocally) {
  ViewWindow window;
  TerminalView& view = window.view();
  HookLog hook;
  hook.Attach(view);
  view.SetText("abc\r\ndef");
  view.SetSelection(TextOffset{view.Length()}, 0);
  PressKey(window.handle(), VK_HOME);
  EXPECT_EQ(view.SelStart().Value(), 5u);
  PressKey(window.handle(), VK_LEFT);  // over CR LF as one
  EXPECT_EQ(view.SelStart().Value(), 3u);
  PressKey(window.handle(), VK_DELETE);
  EXPECT_EQ(view.Text(), "abcdef");
  HoldKey(VK_SHIFT, true);
  PressKey(window.handle(), VK_HOME);
  HoldKey(VK_SHIFT, false);
  EXPECT_EQ(view.SelStart().Value(), 0u);
  EXPECT_EQ(view.SelectedText(), "abc");
  PressKey(window.handle(), VK_DELETE);
  EXPECT_EQ(view.Text(), "def");
  HoldKey(VK_CONTROL, true);
  PressKey(window.handle(), VK_END);
  HoldKey(VK_CONTROL, false);
  EXPECT_EQ(view.SelStart().Value(), 3u);
  EXPECT_TRUE(hook.seen.empty());  // none of these types a character
}

}  // namespace

}  // namespace lunesk

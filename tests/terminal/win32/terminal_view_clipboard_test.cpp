// The Win32 view and the real clipboard: a copy puts the selection there as
// the code page's bytes and as Unicode; a paste types the clipboard's text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/terminal/win32/view_window.h"

namespace lunesk {

namespace {

// Gives an empty string both when the clipboard cannot be opened and when it holds nothing in this
// format. The text is copied out before the unlock and the close, because the block belongs to the
// clipboard.
template <typename Char>
std::basic_string<Char> ClipboardData(HWND owner, UINT format) {
  std::basic_string<Char> text;
  if (!::OpenClipboard(owner)) return text;
  if (HANDLE block = ::GetClipboardData(format)) {
    text = static_cast<const Char*>(::GlobalLock(block));
    ::GlobalUnlock(block);
  }
  ::CloseClipboard();
  return text;
}

void PutUnicode(HWND owner, const std::wstring& text) {
  ASSERT_TRUE(::OpenClipboard(owner));
  ::EmptyClipboard();
  // One more character than the text has, for the null that ends CF_UNICODETEXT data.
  const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
  // SetClipboardData wants a movable block and takes ownership of it, so nothing here frees it.
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(::GlobalLock(block), text.c_str(), size);
  ::GlobalUnlock(block);
  ::SetClipboardData(CF_UNICODETEXT, block);
  ::CloseClipboard();
}

class ClipboardWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::GetACP(), 1252u) << "the texts below are for Windows-1252";
    // Logs each key before answering; returning true keeps the view from acting on it.
    view().keyHook = [this](unsigned char key) {
      seen += static_cast<char>(key);
      return consume;
    };
  }
  TerminalView& view() { return window.view(); }

  ViewWindow window;
  std::string seen;
  bool consume = false;
};

TEST_F(ClipboardWin32, CopyPutsTheSelectionThereInBothForms) {
  view().SetText("caf\xE9 \x80 \r\nend");
  // Nine bytes: four of the word, space, euro, space, CR and LF; "end" stays out.
  view().SetSelection(TextOffset{0}, 9);
  view().CopySelection();
  EXPECT_EQ(ClipboardData<char>(window.handle(), CF_TEXT), "caf\xE9 \x80 \r\n");
  EXPECT_EQ(ClipboardData<wchar_t>(window.handle(), CF_UNICODETEXT), L"caf\u00E9 \u20AC \r\n");
}

TEST_F(ClipboardWin32, CopyAndPasteRoundTripThroughTheKeys) {
  view().SetText("[\xE9\x80\xFF]");
  view().SetSelection(TextOffset{0}, 5);
  ::SendMessageW(window.handle(), WM_CHAR, 3, 1);  // Ctrl+C
  // An empty selection after the closing bracket, so the paste adds to the text instead of
  // replacing it.
  view().SetSelection(TextOffset{5}, 0);
  ::SendMessageW(window.handle(), WM_CHAR, 22, 1);  // Ctrl+V
  EXPECT_EQ(view().Text(), "[\xE9\x80\xFF][\xE9\x80\xFF]");
  // Only the two control characters are logged: pasted bytes do not pass through the hook.
  EXPECT_EQ(seen, "\x03\x16");
}

TEST_F(ClipboardWin32, PasteTypesUnicodeTextAsCodePageBytes) {
  PutUnicode(window.handle(), L"\u00FCn\u00EF\u20AC\r\nx");
  view().SetText("<>");
  view().SetSelection(TextOffset{1}, 0);
  view().Paste();
  EXPECT_EQ(view().Text(), "<\xFCn\xEF\x80\r\nx>");
  // From offset 1, seven bytes went in: four characters, CR, LF and x.
  EXPECT_EQ(view().SelStart().Value(), 8u);  // the caret after the pasted text
}

TEST_F(ClipboardWin32, AConsumedCtrlVPastesNothing) {
  PutUnicode(window.handle(), L"pasted");
  consume = true;
  ::SendMessageW(window.handle(), WM_CHAR, 22, 1);
  EXPECT_EQ(view().Text(), "");
  consume = false;
  ::SendMessageW(window.handle(), WM_CHAR, 22, 1);
  EXPECT_EQ(view().Text(), "pasted");
}

TEST_F(ClipboardWin32, ShiftDeleteCutsAndShiftInsertPastes) {
  view().SetText("keep cut");
  view().SetSelection(TextOffset{4}, 4);
  BYTE state[256];
  ::GetKeyboardState(state);
  // The high bit marks a key as down in this thread's keyboard state.
  state[VK_SHIFT] = 0x80;
  ::SetKeyboardState(state);
  ::SendMessageW(window.handle(), WM_KEYDOWN, VK_DELETE, 1);
  EXPECT_EQ(view().Text(), "keep");
  view().SetSelection(TextOffset{0}, 0);
  ::SendMessageW(window.handle(), WM_KEYDOWN, VK_INSERT, 1);
  // Shift is let go again so that later tests on this thread do not find it held.
  state[VK_SHIFT] = 0;
  ::SetKeyboardState(state);
  EXPECT_EQ(view().Text(), " cutkeep");
  EXPECT_EQ(seen, "");
}

}  // namespace

}  // namespace lunesk

// The Win32 view's mouse selection and context menu, and "Save As..."'s
// writing of the text byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sys/exception.h"
#include "platform/ui/terminal/win32/terminal_save.h"
#include "tests/support/scratch_dir.h"
#include "tests/terminal/win32/view_window.h"

namespace lunesk {

namespace {

// Packs client coordinates as the mouse messages carry them. With cells 8 wide, column 6 gives x =
// 2 + 48 + 4 = 54.
LPARAM At(TerminalView& view, int column, int row) {
  // The middle of the cell; kMargin 2 from the left.
  return MAKELPARAM(2 + column * view.CellWidth() + view.CellWidth() / 2, row * view.RowHeight() + 2);
}

TEST(MouseWin32, DraggingSelectsAndADoubleClickSelectsAWord) {
  ViewWindow window;
  TerminalView& view = window.view();
  view.SetText("first line\r\nsecond word here");
  view.RefreshNow();
  ::SendMessageW(window.handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(view, 6, 0));
  ::SendMessageW(window.handle(), WM_MOUSEMOVE, MK_LBUTTON, At(view, 3, 1));
  ::SendMessageW(window.handle(), WM_LBUTTONUP, 0, At(view, 3, 1));
  // The drag runs from before the "l" at column 6 to before the "o" at column 3 of the next row,
  // so the line break between them is selected too.
  EXPECT_EQ(view.SelectedText(), "line\r\nsec");
  ::SendMessageW(window.handle(), WM_MOUSEMOVE, 0, At(view, 9, 1));  // the button is up: no change
  EXPECT_EQ(view.SelectedText(), "line\r\nsec");
  ::SendMessageW(window.handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(view, 9, 1));
  // Column 9 is the "r" of "word", which covers columns 7 to 10.
  EXPECT_EQ(view.SelectedText(), "word");
  EXPECT_EQ(::GetFocus(), window.handle());
}

// The items of the context menu while it is open, read from the menu itself.
struct MenuItem {
  std::wstring text;
  bool enabled;
  bool operator==(const MenuItem&) const = default;
};

// Points at OpenMenu's local vector, so it is valid only during that call. A timer callback has no
// parameter for passing it, hence the globals.
std::vector<MenuItem>* g_items = nullptr;
wchar_t g_choice = 0;

// Runs inside the menu's own loop: notes the items, then picks one by its
// mnemonic or closes the menu.
void CALLBACK ReadMenu(HWND, UINT, UINT_PTR id, DWORD) {
  HWND popup = ::FindWindowW(L"#32768", nullptr);
  // The menu is not up yet: the timer is left running and tries again 20 ms later.
  if (!popup) return;
  ::KillTimer(nullptr, id);
  HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(popup, MN_GETHMENU, 0, 0));
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    wchar_t text[64] = L"";
    ::GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
    const UINT state = ::GetMenuState(menu, i, MF_BYPOSITION);
    // Separators are dropped, so an index in the result can be lower than the item's position in
    // the menu.
    if (state & MF_SEPARATOR) continue;
    g_items->push_back({text, !(state & (MF_GRAYED | MF_DISABLED))});
  }
  // Either branch ends the menu's loop, without which the WM_CONTEXTMENU call in OpenMenu would
  // not return. The character is posted, so the menu handles it after this callback is done.
  if (g_choice) {
    ::PostMessageW(popup, WM_CHAR, g_choice, 1);
  } else {
    ::EndMenu();
  }
}

// Opens the context menu and returns its items once it has closed; a choice of 0 picks nothing.
// The timer has to be set first, since sending WM_CONTEXTMENU blocks while the menu's own loop
// runs, and that loop is what dispatches the timer.
std::vector<MenuItem> OpenMenu(HWND window, wchar_t choice) {
  std::vector<MenuItem> items;
  g_items = &items;
  g_choice = choice;
  ::SetTimer(nullptr, 0, 20, ReadMenu);
  // WM_CONTEXTMENU carries screen coordinates, so the point is taken from the window's screen
  // rectangle.
  RECT box{};
  ::GetWindowRect(window, &box);
  ::SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(box.left + 10, box.top + 10));
  g_items = nullptr;
  return items;
}

TEST(MenuWin32, ItemsFollowTheSelectionAndSaveAsShowsWithItsHook) {
  ViewWindow window(400, 300, true);
  TerminalView& view = window.view();
  view.SetText("some text");
  // No save hook is set yet, so there are five items and no "Save As...".
  EXPECT_EQ(OpenMenu(window.handle(), 0),
            (std::vector<MenuItem>{
                {L"Cu&t", false}, {L"&Copy", false}, {L"&Paste", true}, {L"&Delete", false}, {L"Select &All", true}}));
  int saved = 0;
  view.saveHook = [&] { ++saved; };
  view.SetSelection(TextOffset{0}, 4);
  const std::vector<MenuItem> items = OpenMenu(window.handle(), L's');
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0], (MenuItem{L"Cu&t", true}));
  EXPECT_EQ(items[5], (MenuItem{L"&Save As...", true}));
  EXPECT_EQ(saved, 1);
  // "some" is still selected after the save, so deleting it leaves the space and "text".
  OpenMenu(window.handle(), L'd');  // Delete
  EXPECT_EQ(view.Text(), " text");
}

// Binary mode keeps CR LF as two bytes. A file that cannot be opened reads as an empty string.
std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(SaveWin32, WritesTheTextByteForByte) {
  ViewWindow window;
  TerminalView& view = window.view();
  std::string all;
  // Every byte value but 0, lone CR and LF among them.
  for (int byte = 1; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  view.SetText(all + "\r\n\n\r" + all);
  ScratchDir dir("save");
  const std::string path = dir.Path("terminal.txt");
  WriteTerminalText(view, path);
  EXPECT_EQ(FileBytes(path), view.Text());
  view.SetText("shorter");
  WriteTerminalText(view, path);  // an existing file is replaced
  // Also shows that nothing of the longer first text, 514 bytes, is left behind it.
  EXPECT_EQ(FileBytes(path), "shorter");
}

TEST(SaveWin32, AFailureNamesTheFile) {
  ViewWindow window;
  window.view().SetText("text");
  ScratchDir dir("save");
  // The folder in the middle of the path is not created here, so the file cannot be opened for
  // writing.
  const std::string path = dir.Path("no such folder/terminal.txt");
  try {
    WriteTerminalText(window.view(), path);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    // Searching backwards from position 0 can match only at the start, so 0 means the message
    // begins with this prefix; whatever reason follows it is left open.
    EXPECT_EQ(std::string(e.what()).rfind("Cannot save " + path, 0), 0u) << e.what();
  }
}

}  // namespace

}  // namespace lunesk

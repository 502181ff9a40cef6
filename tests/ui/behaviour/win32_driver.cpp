// The behaviour table's driver on Win32 under Wine: keys posted to the
// window that holds the focus and handled by the program's own message
// handling (the keyboard layout makes the characters), the context menu
// answered inside its own loop, the system clipboard.
#include "platform/sys/win32/windows_api.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/sys/win32/wide_path.h"
#include "platform/ui/application.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/memo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/panel.h"
#include "platform/ui/terminal/win32/terminal_save.h"
#include "platform/ui/win32/message_loop.h"
#include "tests/ui/behaviour/behaviour_driver.h"
#include "tests/ui/behaviour/shown_messages.h"

namespace lunesk {

namespace {

// Only the key's code is needed here. The characters come from the keyboard layout once the
// program's loop handles the key.
UINT VirtualKey(DriverKey key) {
  switch (key) {
    case DriverKey::kEnter:
      return VK_RETURN;
    case DriverKey::kBackspace:
      return VK_BACK;
    case DriverKey::kEscape:
      return VK_ESCAPE;
    case DriverKey::kTab:
      return VK_TAB;
    case DriverKey::kLeft:
      return VK_LEFT;
    case DriverKey::kRight:
      return VK_RIGHT;
    case DriverKey::kUp:
      return VK_UP;
    case DriverKey::kDown:
      return VK_DOWN;
    case DriverKey::kHome:
      return VK_HOME;
    case DriverKey::kEnd:
      return VK_END;
    case DriverKey::kDelete:
      return VK_DELETE;
    case DriverKey::kInsert:
      return VK_INSERT;
  }
  return 0;
}

// Shift or Ctrl held down as far as GetKeyState and the layout tell.
void Hold(int key, bool down) {
  // The table has one byte for each virtual key. It is read, changed in one place and written
  // back, so the other keys keep their state.
  BYTE state[256];
  ::GetKeyboardState(state);
  // The high bit marks a key as down. Posted key messages do not change this state, so without it
  // Shift and Ctrl would go unnoticed.
  state[key] = down ? 0x80 : 0;
  ::SetKeyboardState(state);
}

// Empties the queue three times with a short sleep between, since handling a message can post more
// and timers need a moment to fall due.
void Pump() {
  for (int round = 0; round < 3; ++round) {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) HandleMessage(message);
    ::Sleep(2);
  }
}

// A timer callback has no parameter for data of one's own, so the choice reaches AnswerMenu
// through this variable.
wchar_t g_menu_choice = 0;

// Runs inside the menu's own loop: picks the item by its access key.
void CALLBACK AnswerMenu(HWND, UINT, UINT_PTR id, DWORD) {
  // "#32768" is the window class of menus in Windows.
  HWND popup = ::FindWindowW(L"#32768", nullptr);
  // Not open yet: the timer is left running and tries again at its next tick.
  if (!popup) return;
  ::KillTimer(nullptr, id);
  ::PostMessageW(popup, WM_CHAR, g_menu_choice, 1);
}

HWND g_box_owner = nullptr;
// Tells a box without an owner from no box at all, as g_box_owner is null in both cases.
bool g_box_seen = false;

// Runs inside the box's own loop: notes its owner, then closes it.
void CALLBACK AnswerBox(HWND, UINT, UINT_PTR id, DWORD) {
  HWND box = nullptr;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM found) -> BOOL {
        // Room for "#32770" and its terminator with space to spare; a longer class name is cut and
        // does not match.
        wchar_t name[16] = {};
        ::GetClassNameW(window, name, 16);
        // "#32770" is the system's dialog class. A box that exists but is not shown yet is passed
        // over; TRUE goes on to the next window.
        if (std::wstring(name) != L"#32770" || !::IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        // Ends the search at the first match.
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&box));
  if (!box) return;
  ::KillTimer(nullptr, id);
  g_box_seen = true;
  // Read before the box is told to close, since a destroyed window has no owner to ask for.
  g_box_owner = ::GetWindow(box, GW_OWNER);
  ::PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// One application serves the whole process, made when the first driver needs it. The arguments are
// static too, so that they live as long as it does, and the list ends in a null pointer as main's
// does.
TApplication& TheApplication() {
  static int argc = 1;
  static char name[] = "ui_behaviour_test";
  static char* argv[] = {name, nullptr};
  static TApplication application(argc, argv);
  return application;
}

class Win32Driver : public BehaviourDriver {
 public:
  Win32Driver() {
    // Must come before the form, which is built on the running application.
    TheApplication();
    form_ = new TForm;
    form_->SetClientSize(420, 200);
    memo_ = new TMemo(form_);
    memo_->SetBounds(0, 0, 300, 150);
    list_ = new TComboBox(form_, csDropDownList);
    // On Win32 the height given to a combo box includes its dropped list, so 21 would leave no
    // room for the items.
    list_->SetBounds(0, 160, 100, 100);
    list_->SetItems({"a", "b", "c"});
    edit_ = new TEdit(form_);
    edit_->SetBounds(110, 160, 100, 21);
    panel_ = new TPanel(form_);
    panel_->SetBounds(215, 155, 110, 31);
    edit_in_panel_ = new TEdit(panel_);
    // Of edit_'s size, because the tests compare the pixels of the two.
    edit_in_panel_->SetBounds(5, 5, 100, 21);
    memo_->SetTabOrder(0);
    list_->SetTabOrder(1);
    edit_->SetTabOrder(2);
    panel_->SetTabOrder(3);
    edit_in_panel_->SetTabOrder(0);
    form_->Show();
    Pump();
  }
  ~Win32Driver() override {
    // Only the form is deleted here; the pump then handles what its end left in the queue, before
    // another driver starts.
    delete form_;
    Pump();
  }

  TMemo& Memo() override { return *memo_; }
  TComboBox& List() override { return *list_; }
  TEdit& Edit() override { return *edit_; }

  std::string EditShows() override {
    // Holds up to 255 characters and the terminator; longer text is cut.
    wchar_t text[256] = {};
    ::GetWindowTextW(edit_->Widget(), text, 256);
    return Utf8FromWide(text);
  }
  TPanel& Panel() override { return *panel_; }
  TEdit& EditInPanel() override { return *edit_in_panel_; }

  // Read back from the window's pixels once it has painted, as the screen
  // shows them.
  std::vector<std::uint32_t> Looks(TControl& control) override {
    HWND window = control.Widget();
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client{};
    ::GetClientRect(window, &client);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    const int width = client.right, height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = ::GetDC(window);
    HDC copy = ::CreateCompatibleDC(screen);
    // A DIB section gives direct access to its pixels through `bits`, which stays null if it
    // cannot be made.
    HBITMAP bitmap = ::CreateDIBSection(copy, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The former bitmap is kept to be put back, since GDI cannot delete one that is still
    // selected.
    HGDIOBJ previous = ::SelectObject(copy, bitmap);
    ::BitBlt(copy, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    ::GdiFlush();
    // GDI may hold drawing calls back, so this memory is read only after the flush. It belongs to
    // the bitmap and goes with it, hence the copy into `looks`.
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> looks;
    // At 32 bits a pixel the rows follow each other without padding, so one index runs through
    // them all. A null `pixels` gives an empty result. The unused top byte is masked off.
    for (int i = 0; pixels && i < width * height; ++i) looks.push_back(pixels[i] & 0xFFFFFFu);
    ::SelectObject(copy, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(copy);
    ::ReleaseDC(window, screen);
    return looks;
  }

  void Type(std::u32string_view characters) override {
    for (const char32_t c : characters) {
      if (c > 0xFFFF) {
        // Two UTF-16 units, both queued before the pump. For U+1F600 the rest is 0xF600: its upper
        // bits 0x3D give 0xD83D, its lower ten 0x200 give 0xDE00.
        Post(WM_CHAR, 0xD800 + ((c - 0x10000) >> 10), 1);
        Post(WM_CHAR, 0xDC00 + ((c - 0x10000) & 0x3FF), 1);
      } else {
        Post(WM_CHAR, c, 1);
      }
      Pump();
    }
  }

  void Press(DriverKey key, bool shift, bool ctrl) override {
    Hold(VK_SHIFT, shift);
    Hold(VK_CONTROL, ctrl);
    // Returns only after the key was pumped through, so the modifiers are still down when it is
    // handled and can be let go right after.
    PressKey(VirtualKey(key));
    Hold(VK_SHIFT, false);
    Hold(VK_CONTROL, false);
  }

  void PressCtrl(char letter) override {
    Hold(VK_CONTROL, true);
    // The virtual key of a letter is its capital in ASCII, so 'a' becomes 0x41.
    PressKey(static_cast<UINT>('A' + (letter - 'a')));
    Hold(VK_CONTROL, false);
  }

  void PickFromMenu(char access_key) override {
    // Choice and timer are set first, because the SendMessageW below returns only once the menu
    // has closed.
    g_menu_choice = static_cast<wchar_t>(access_key);
    ::SetTimer(nullptr, 0, 20, AnswerMenu);
    HWND area = memo_->Widget();
    RECT box{};
    ::GetWindowRect(area, &box);
    ::SendMessageW(area, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(area), MAKELPARAM(box.left + 10, box.top + 10));
  }

  void SetClipboard(const std::string& utf8) override {
    // Another program may hold the clipboard open; its content then stays as it was.
    if (!::OpenClipboard(nullptr)) return;
    ::EmptyClipboard();
    const std::wstring text = WideFromUtf8(utf8);
    // One more for the terminator, so an empty text still makes a block of one wide character.
    // Once set, the block belongs to the system and is not freed here.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(::GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_UNICODETEXT, block);
    ::CloseClipboard();
  }

  std::string Clipboard() override {
    // A text no case expects, so that a failure to open does not pass for an empty clipboard.
    if (!::OpenClipboard(nullptr)) return "(no clipboard)";
    std::string text;
    // Without text on the clipboard the result is empty. The block belongs to the clipboard, so it
    // is copied while locked and not freed.
    if (HANDLE block = ::GetClipboardData(CF_UNICODETEXT)) {
      text = Utf8FromWide(static_cast<const wchar_t*>(::GlobalLock(block)));
      ::GlobalUnlock(block);
    }
    ::CloseClipboard();
    return text;
  }
  std::string CopiedLineEnd() override { return "\r\n"; }

  SaveOutcome SaveAs(const std::string& path) override {
    SaveOutcome outcome;
    ShownMessages shown;
    // The lambda refers to `outcome` and `path`, so the previous chooser is put back before they
    // go out of scope.
    SaveFileChooser previous = SetSaveFileChooser([&](HWND, const std::string& suggested) {
      outcome.suggested = suggested;
      return path;
    });
    PickFromMenu('s');
    SetSaveFileChooser(std::move(previous));
    outcome.message = shown.Text();
    return outcome;
  }

  char MessageBoxOwner() override {
    // Both still hold what the last box left in them.
    g_box_seen = false;
    g_box_owner = nullptr;
    ::SetTimer(nullptr, 0, 20, AnswerBox);
    SystemMessagePresenter()->Present(MessageKind::Plain, "Lunesk", "a message");
    // The callback never found a box.
    if (!g_box_seen) return '?';
    return g_box_owner == form_->Widget() ? 'f' : '-';
  }

  void OpenList() override {
    ::SendMessageW(list_->Widget(), CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
  }
  bool ListOpen() override { return ::SendMessageW(list_->Widget(), CB_GETDROPPEDSTATE, 0, 0) != 0; }

  void Settle() override { Pump(); }

  char Focused() override {
    HWND focus = ::GetFocus();
    if (focus == memo_->Widget()) return 'm';
    if (focus == list_->Widget()) return 'l';
    if (focus == edit_->Widget()) return 'e';
    if (focus == edit_in_panel_->Widget()) return 'p';
    return '-';
  }

 private:
  // The focus is asked for at each post, so when a key down moves it, as Tab does, the key up goes
  // to the new control.
  void Post(UINT message, WPARAM wparam, LPARAM lparam) { ::PostMessageW(::GetFocus(), message, wparam, lparam); }

  // Down (made a character by the loop, as the layout has it), then up.
  void PressKey(UINT key) {
    // The scan code goes into the message from bit 16 on, above the repeat count of 1. With scan
    // code 0x1C the key down carries 0x001C0001.
    const UINT scan = ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    Post(WM_KEYDOWN, key, 1 | (scan << 16));
    Pump();
    // Bits 30 and 31 say that the key was down and is now let go, which makes 0xC01C0001 of the
    // same example.
    Post(WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
    Pump();
  }

  // The one pointer the destructor deletes; the controls below were made with the form, or the
  // panel on it, as their parent.
  TForm* form_;
  TMemo* memo_;
  TComboBox* list_;
  TEdit* edit_;
  TPanel* panel_;
  TEdit* edit_in_panel_;
};

}  // namespace

std::unique_ptr<BehaviourDriver> MakeBehaviourDriver() { return std::make_unique<Win32Driver>(); }

}  // namespace lunesk

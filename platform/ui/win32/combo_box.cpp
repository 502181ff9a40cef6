/*
 * Wraps the system's combo box, editable or list-only, and reports the user's changes through
 * OnChange. The box itself holds the items and the selection; text is converted on the way in and
 * out. Its notifications lead to Change unless the box is marked quiet, as it is while a setter
 * works. Typed keys are routed with OnKeyPress, and in the list-only style they also open or close
 * the list.
 */
#include "platform/ui/combo_box.h"

#include "platform/ui/dispatcher.h"
#include "platform/ui/key_decision.h"
#include "platform/ui/win32/child_window.h"
#include "platform/ui/win32/notifications.h"
#include "platform/ui/win32/typed_keys.h"
#include "platform/ui/win32/wide_text.h"

namespace lunesk {

namespace {

const wchar_t kQuiet[] = L"Lunesk.Quiet";

// While code changes the box, the notifications it sends are not the user's.
class QuietWhileCodeChanges {
 public:
  // The mark is a property on the window, so CodeChanges needs only the handle; the value just has
  // to be non-null. Guards on one box must not nest: the inner one would remove the mark while the
  // outer still needs it.
  explicit QuietWhileCodeChanges(HWND box) : box_(box) { SetPropW(box_, kQuiet, box_); }
  ~QuietWhileCodeChanges() { RemovePropW(box_, kQuiet); }
  QuietWhileCodeChanges(const QuietWhileCodeChanges&) = delete;
  QuietWhileCodeChanges& operator=(const QuietWhileCodeChanges&) = delete;

 private:
  HWND box_;
};

bool CodeChanges(HWND box) { return GetPropW(box, kQuiet) != nullptr; }

DWORD StyleBits(TComboBoxStyle style) {
  return WS_TABSTOP | WS_VSCROLL | (style == csDropDown ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST);
}

HWND TextField(HWND box) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  // The structure's size must be filled in before the call. On failure the result is null.
  return GetComboBoxInfo(box, &info) ? info.hwndItem : nullptr;
}

std::string ItemText(HWND box, int index) {
  const LRESULT length = SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  // An index outside the list, such as the -1 of no selection, gives an empty text.
  if (length == CB_ERR) return "";
  // One character more for the terminating null the box writes, cut off again below: a text of 5
  // is read into 6 and resized to 5.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return FromWide(text);
}

}  // namespace

TComboBox::TComboBox(TWinControl* parent, TComboBoxStyle style)
    : TControl(parent, NewChildWindow(parent, L"ComboBox", StyleBits(style))), style_(style) {
  HWND box = Widget();
  ListenToNotifications(box, [this, box](WORD code) {
    if (CodeChanges(box)) return;
    if (code == CBN_SELCHANGE) {
      // The pick shows in the text only after the notification; the handler reads it now.
      if (style_ == csDropDown) {
        // Drops any notification that setting the text causes, so one pick runs the handler once.
        // The guard ends before Change, leaving the handler free to call the setters, which put up
        // their own.
        QuietWhileCodeChanges quiet(box);
        SetWindowAnsiText(box, ItemText(box, ItemIndex()));
      }
      Change();
    } else if (code == CBN_EDITCHANGE) {
      Change();
    }
  });
  if (style == csDropDown) {
    // The typing happens in the box's own text field, also while the list is down.
    RouteTypedKeys(TextField(box), {this, OnKeyPress, nullptr, true});
  } else {
    // The typed key picks the matching item; then the list does as ListActionFor says.
    RouteTypedKeys(box, {this, OnKeyPress, [this, box](unsigned char key) {
                           const bool open = SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) != 0;
                           switch (ListActionFor(key, open, auto_drop_down_)) {
                             case ListAction::kOpen:
                               SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
                               break;
                             // Both only hide the list, since the key has already picked its item.
                             case ListAction::kPickAndClose:
                             case ListAction::kClose:
                               SendMessageW(box, CB_SHOWDROPDOWN, FALSE, 0);
                               break;
                             case ListAction::kNone:
                               break;
                           }
                         }});
  }
}

void TComboBox::Change() {
  if (OnChange) RunHandler([this] { OnChange(this); });
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
  QuietWhileCodeChanges quiet(Widget());
  // This clears the selection too, and the text field of an editable box, so set those after the
  // items.
  SendMessageW(Widget(), CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    // The box copies the string during the call, so the temporary may go afterwards. Without a
    // sorting style, items keep the order given.
    SendMessageW(Widget(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(item).c_str()));
  }
}

std::vector<std::string> TComboBox::Items() const {
  std::vector<std::string> items;
  const auto count = static_cast<int>(SendMessageW(Widget(), CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) items.push_back(ItemText(Widget(), i));
  return items;
}

// The result is -1 when no item is selected.
int TComboBox::ItemIndex() const { return static_cast<int>(SendMessageW(Widget(), CB_GETCURSEL, 0, 0)); }

void TComboBox::SetItemIndex(int index) {
  QuietWhileCodeChanges quiet(Widget());
  const auto count = static_cast<int>(SendMessageW(Widget(), CB_GETCOUNT, 0, 0));
  // An index out of range clears the selection: with 3 items, 3 becomes -1.
  SendMessageW(Widget(), CB_SETCURSEL, index >= 0 && index < count ? static_cast<WPARAM>(index) : -1, 0);
}

std::string TComboBox::Text() const { return WindowAnsiText(Widget()); }

void TComboBox::SetText(const std::string& text) {
  QuietWhileCodeChanges quiet(Widget());
  if (style_ == csDropDown) {
    SetWindowAnsiText(Widget(), text);
  } else {
    // Starting from -1 searches the whole list. The entire text must match, though case is
    // ignored; without a match the selection is cleared.
    const LRESULT found = SendMessageW(Widget(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(ToWide(text).c_str()));
    SendMessageW(Widget(), CB_SETCURSEL, found == CB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(found), 0);
  }
}

}  // namespace lunesk

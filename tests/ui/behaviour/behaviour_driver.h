#pragma once
// What the behaviour table needs of a platform: a shown form with a memo and
// a pick list, and the user's keys, menu and clipboard as that platform
// delivers them. Each platform implements it once (qt_driver.cpp,
// win32_driver.cpp); the cases (behaviour_table_test.cpp) are the same.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lunesk {

class TControl;
class TMemo;
class TComboBox;
class TEdit;
class TPanel;

// The keys that are no character of their own.
enum class DriverKey { kEnter, kBackspace, kEscape, kTab, kLeft, kRight, kUp, kDown, kHome, kEnd, kDelete, kInsert };

class BehaviourDriver {
 public:
  virtual ~BehaviourDriver() = default;
  // The form's memo (the terminal area) and its pick list (csDropDownList).
  virtual TMemo& Memo() = 0;
  virtual TComboBox& List() = 0;
  // And an edit box, with what it shows on the screen (UTF-8).
  virtual TEdit& Edit() = 0;
  virtual std::string EditShows() = 0;
  // A panel with an edit box inside it, of the edit box's size and next to
  // it in Tab order.
  virtual TPanel& Panel() = 0;
  virtual TEdit& EditInPanel() = 0;
  // What a control shows on the screen now: its pixels (0xRRGGBB), row by row.
  virtual std::vector<std::uint32_t> Looks(TControl& control) = 0;

  // Characters as a keyboard layout or input method hands them over, one
  // key each, to the control with the focus.
  virtual void Type(std::u32string_view characters) = 0;
  virtual void Press(DriverKey key, bool shift = false, bool ctrl = false) = 0;
  // Ctrl with a letter key, 'a' to 'z'.
  virtual void PressCtrl(char letter) = 0;
  // Opens the memo's context menu and picks the item with this access key.
  virtual void PickFromMenu(char access_key) = 0;
  // The clipboard's text, UTF-8.
  virtual void SetClipboard(const std::string& utf8) = 0;
  virtual std::string Clipboard() = 0;
  // The line end other programs of this platform expect in copied text.
  virtual std::string CopiedLineEnd() = 0;
  // "Save As..." from the memo's context menu, the dialog answered with
  // `path`: what the dialog suggested, and the message the user was shown
  // (empty when none).
  struct SaveOutcome {
    std::string suggested;
    std::string message;
  };
  virtual SaveOutcome SaveAs(const std::string& path) = 0;
  // Shows a message box with the system's presenter, closes it, and says
  // whether it was held above the form ('f'), or by nothing ('-').
  virtual char MessageBoxOwner() = 0;
  // The pick list dropped down, or not.
  virtual void OpenList() = 0;
  virtual bool ListOpen() = 0;
  // Handles all that is waiting, as the program's loop would.
  virtual void Settle() = 0;
  // The control that holds the focus: 'm' memo, 'l' list, 'e' edit box,
  // 'p' the edit box in the panel, '-' another.
  virtual char Focused() = 0;
};

std::unique_ptr<BehaviourDriver> MakeBehaviourDriver();

}  // namespace lunesk

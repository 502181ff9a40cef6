#pragma once
// What the terminal area does, apart from any toolkit: its text operations,
// what each editing key, typed character and context-menu command does, and
// what the memo's key hook sees. A view hands it the keys and commands it
// receives and does the rest through its TerminalHost: the clipboard, the
// dialog, and drawing what changed.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/terminal/terminal_editor.h"

namespace lunesk {

// The keys that type no character but edit or move, whatever the keyboard.
enum class EditKey { kLeft, kRight, kUp, kDown, kPageUp, kPageDown, kHome, kEnd, kDelete, kInsert };

enum class TerminalCommand { kCut, kCopy, kPaste, kDelete, kSelectAll, kSaveAs };

// One entry of the context menu; a separator has no label.
struct TerminalMenuItem {
  const char* label;  // '&' before the access key
  TerminalCommand command;
  bool enabled;
};

// What only the toolkit can do.
class TerminalHost {
 public:
  virtual ~TerminalHost() = default;
  // The editor's page follows the view before the text or the caret moves.
  virtual void SyncPage() {}
  // After the text changed: the bar and the pixels follow.
  virtual void Edited() = 0;
  // After the caret, the selection or the top row moved.
  virtual void Moved() = 0;
  // After code set the text or the caret: a frame soon, once for many.
  // `replaced`: what was shown may be gone.
  virtual void RefreshSoon(bool replaced) = 0;
  virtual void PutOnClipboard(std::string_view bytes) = 0;
  // Nothing when the clipboard holds no text.
  virtual std::optional<std::string> ClipboardText() = 0;
  // The X selection (PRIMARY), where the platform has one: the text the
  // user selected last, in whichever program, which a middle click pastes.
  virtual bool HasPrimarySelection() { return false; }
  virtual void PutOnPrimarySelection(std::string /*bytes*/) {}
  virtual std::optional<std::string> PrimarySelectionText() { return std::nullopt; }
};

class TerminalController {
 public:
  explicit TerminalController(TerminalHost& host) : host_(host) {}
  TerminalController(const TerminalController&) = delete;
  TerminalController& operator=(const TerminalController&) = delete;

  TerminalEditor& Editor() { return editor_; }
  const TerminalEditor& Editor() const { return editor_; }
  TerminalModel& Model() { return editor_.Model(); }
  const TerminalModel& Model() const { return editor_.Model(); }

  // Costs what is appended; the repaint comes later, once for many appends.
  void Append(std::string_view bytes) {
    Model().Append(bytes);
    host_.RefreshSoon(false);
  }
  std::string Text() const { return Model().Copy(Model().Begin(), Model().End()); }
  // The bytes in [from, to), clipped to the text.
  std::string TextRange(TextOffset from, TextOffset to) const {
    return Model().Copy(Model().PosAt(from), Model().PosAt(to));
  }
  std::size_t Length() const { return Model().Size(); }
  // Past the capacity the oldest text gives way in large steps.
  std::size_t Capacity() const { return Model().Capacity(); }
  void SetText(std::string_view bytes);
  void Clear();
  void SetCapacity(std::size_t bytes);

  // The anchor at start, the caret at start + length; length 0 is a bare caret.
  void SetSelection(TextOffset start, std::size_t length);
  TextOffset SelStart() const { return editor_.SelStart(); }
  std::size_t SelLength() const { return editor_.SelLength(); }
  std::string SelectedText() const { return editor_.SelectedText(); }
  void ReplaceSelection(std::string_view bytes);
  void TypeCharacter(char c);
  void CopySelection();
  void CutSelection();
  void Paste();
  void DeleteSelection();
  void SelectAll();

  // A key that types nothing; false when it means nothing here.
  bool OnEditKey(EditKey key, bool shift, bool ctrl);
  // Any key that is no caret key forgets the column Up and Down keep to.
  void OnOtherKey() { editor_.ForgetColumn(); }
  // A typed character as its byte (TypedByte), the key hook first. Enter
  // skips the hook without wantReturns.
  void OnTyped(unsigned char byte);
  void OnMouse(TextPos pos, bool extend);
  // The button that selected with the mouse is up again.
  void OnMouseReleased() { OfferSelection(); }
  void OnDoubleClick(TextPos pos);
  // Pastes the X selection there, locally as Shift+Insert pastes.
  void OnMiddleClick(TextPos pos);

  std::vector<TerminalMenuItem> ContextMenu() const;
  void Run(TerminalCommand command);

  // Sees every typed character first, as its byte; true consumes it.
  std::function<bool(unsigned char)> keyHook;
  // Off, Enter keeps its standard effect without passing the key hook.
  bool wantReturns = true;
  // Runs "Save As..." of the context menu, which shows only when this is set.
  std::function<void()> saveHook;

 private:
  // What the view does itself with a typed character the hook let through:
  // control codes are the editing keys that type them.
  void TypedByDefault(unsigned char byte);
  // A selection the user has just made becomes the X selection, as every
  // program there does it. Once at the end of a gesture, not at each step
  // of a drag: a large selection costs a copy.
  void OfferSelection();

  TerminalHost& host_;
  TerminalEditor editor_;
};

}  // namespace lunesk

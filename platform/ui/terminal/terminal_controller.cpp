/*
 * Turns editing keys, typed bytes, mouse positions and menu commands into operations on the
 * TerminalEditor, then tells the TerminalHost what to bring up to date. A user's edit runs
 * SyncPage, the editor's change, then Edited; caret and selection gestures end in Moved, while
 * changes made by code only ask for RefreshSoon. Keys, menu and middle click share the same
 * selection methods, so an edit behaves alike whichever way it was asked for.
 */
#include "platform/ui/terminal/terminal_controller.h"

#include "platform/ui/terminal/clipboard_text.h"

namespace lunesk {

namespace {

// Ctrl matters for Home and End only; with an arrow or page key it changes nothing.
CaretMove MoveOf(EditKey key, bool ctrl) {
  switch (key) {
    case EditKey::kLeft:
      return CaretMove::kLeft;
    case EditKey::kRight:
      return CaretMove::kRight;
    case EditKey::kUp:
      return CaretMove::kUp;
    case EditKey::kDown:
      return CaretMove::kDown;
    case EditKey::kPageUp:
      return CaretMove::kPageUp;
    case EditKey::kPageDown:
      return CaretMove::kPageDown;
    case EditKey::kHome:
      return ctrl ? CaretMove::kTextHome : CaretMove::kRowHome;
    // Stands for kEnd: OnEditKey handles kDelete and kInsert before it calls this. A new key
    // without a case of its own would act as End.
    default:
      return ctrl ? CaretMove::kTextEnd : CaretMove::kRowEnd;
  }
}

}  // namespace

void TerminalController::SetText(std::string_view bytes) {
  editor_.SetText(bytes);
  host_.RefreshSoon(true);
}

void TerminalController::Clear() {
  editor_.Clear();
  host_.RefreshSoon(true);
}

void TerminalController::SetCapacity(std::size_t bytes) {
  // Goes past the editor and may drop the oldest text at once. The editor's positions need no
  // repair, because they are clamped to the held text when read.
  Model().SetCapacity(bytes);
  host_.RefreshSoon(true);
}

void TerminalController::SetSelection(TextOffset start, std::size_t length) {
  // The caret put at the end after every received byte: the common case.
  if (length == 0 && start >= TextOffset{Model().Size()}) {
    editor_.CaretToEnd();
  } else {
    // SetSpan clips to the text: with 10 bytes held, start 8 and length 5 select the last 2.
    editor_.SetSpan(start, length);
  }
  host_.RefreshSoon(false);
}

void TerminalController::ReplaceSelection(std::string_view bytes) {
  // The edit scrolls the caret into view by the page's rows and columns, so the page has to be
  // current first.
  host_.SyncPage();
  editor_.ReplaceSelection(bytes);
  host_.Edited();
}

void TerminalController::TypeCharacter(char c) {
  host_.SyncPage();
  editor_.TypeCharacter(c);
  host_.Edited();
}

void TerminalController::CopySelection() {
  if (SelLength() > 0) host_.PutOnClipboard(TextForClipboard(SelectedText()));
}

void TerminalController::OfferSelection() {
  if (SelLength() > 0 && host_.HasPrimarySelection()) host_.PutOnPrimarySelection(TextForClipboard(SelectedText()));
}

void TerminalController::CutSelection() {
  // Copying has to come first, since deleting takes the text away. With nothing selected both
  // calls do nothing.
  CopySelection();
  DeleteSelection();
}

void TerminalController::Paste() {
  const std::optional<std::string> text = host_.ClipboardText();
  // Empty text stops here, because replacing with no bytes would delete the selection.
  if (text && !text->empty()) ReplaceSelection(*text);
}

void TerminalController::DeleteSelection() {
  // The editor checks this too; returning here also spares the host an Edited call when nothing
  // changed.
  if (SelLength() == 0) return;
  host_.SyncPage();
  editor_.DeleteSelection();
  host_.Edited();
}

void TerminalController::SelectAll() {
  editor_.SelectAll();
  host_.Moved();
  OfferSelection();
}

bool TerminalController::OnEditKey(EditKey key, bool shift, bool ctrl) {
  switch (key) {
    case EditKey::kDelete:
      editor_.ForgetColumn();
      // Shift+Delete cuts. With nothing selected it deletes nothing, yet the key still counts as
      // handled.
      if (shift) return CutSelection(), true;
      host_.SyncPage();
      editor_.DeleteForward();
      host_.Edited();
      return true;
    case EditKey::kInsert:  // Ctrl+Insert copies, Shift+Insert pastes
      editor_.ForgetColumn();
      if (ctrl) CopySelection();
      // With both modifiers held, copying wins.
      if (shift && !ctrl) Paste();
      return ctrl || shift;
    default:
      // ForgetColumn is not called here: Move needs the remembered column for Up, Down and paging,
      // and drops it itself for the other moves.
      host_.SyncPage();
      editor_.Move(MoveOf(key, ctrl), shift);
      host_.Moved();
      if (shift) OfferSelection();
      return true;
  }
}

// The order decides what the hook sees: a zero byte is dropped before it, and so is Enter's CR
// typed when wantReturns is off. An LF still reaches the hook.
void TerminalController::OnTyped(unsigned char byte) {
  editor_.ForgetColumn();
  if (byte == 0) return;
  if (byte == '\r' && !wantReturns) return TypeCharacter('\r');
  if (keyHook && keyHook(byte)) return;
  TypedByDefault(byte);
}

void TerminalController::TypedByDefault(unsigned char byte) {
  switch (byte) {
    case '\r':
    case '\n':  // Ctrl+Enter
      // The LF becomes a CR too, which the editor expands to CR LF; passed on as it is, it would
      // be stored as a lone LF.
      return TypeCharacter('\r');
    case '\b':
      host_.SyncPage();
      editor_.DeleteBackward();
      return host_.Edited();
    // Ctrl with a letter arrives as the letter's place in the alphabet: A is 1, V is 22.
    case 1:  // Ctrl+A
      return SelectAll();
    case 3:  // Ctrl+C
      return CopySelection();
    case 22:  // Ctrl+V
      return Paste();
    case 24:  // Ctrl+X
      return CutSelection();
    default:
      break;
  }
  // Other control codes type nothing. A printable character is typed
  // whatever the modifiers that made it (AltGr holds Ctrl down too).
  if (byte >= 0x20 && byte != 0x7F) TypeCharacter(static_cast<char>(byte));
}

void TerminalController::OnMouse(TextPos pos, bool extend) {
  editor_.ForgetColumn();
  // Dragging past the top or bottom edge scrolls, as the caret follows the mouse.
  editor_.MoveCaret(pos, extend);
  host_.Moved();
}

void TerminalController::OnDoubleClick(TextPos pos) {
  editor_.SelectWordAt(pos);
  host_.Moved();
  OfferSelection();
}

void TerminalController::OnMiddleClick(TextPos pos) {
  editor_.ForgetColumn();
  const std::optional<std::string> text = host_.PrimarySelectionText();
  // Checked before the caret moves, so a click with nothing to paste leaves caret and selection
  // alone.
  if (!text || text->empty()) return;
  // At the point clicked, as X programs paste the selection.
  editor_.MoveCaret(pos, false);
  // The caret move has just collapsed the selection, so this inserts without removing anything.
  ReplaceSelection(*text);
}

std::vector<TerminalMenuItem> TerminalController::ContextMenu() const {
  const bool selected = SelLength() > 0;
  // Paste stays enabled without asking the clipboard, as Paste does nothing when there is no text.
  // The command in a separator is only a filler.
  std::vector<TerminalMenuItem> items = {
      {"Cu&t", TerminalCommand::kCut, selected},  {"&Copy", TerminalCommand::kCopy, selected},
      {"&Paste", TerminalCommand::kPaste, true},  {"&Delete", TerminalCommand::kDelete, selected},
      {nullptr, TerminalCommand::kDelete, false}, {"Select &All", TerminalCommand::kSelectAll, Length() > 0},
  };
  if (saveHook) {
    items.push_back({nullptr, TerminalCommand::kSaveAs, false});
    items.push_back({"&Save As...", TerminalCommand::kSaveAs, true});
  }
  return items;
}

void TerminalController::Run(TerminalCommand command) {
  switch (command) {
    case TerminalCommand::kCut:
      return CutSelection();
    case TerminalCommand::kCopy:
      return CopySelection();
    case TerminalCommand::kPaste:
      return Paste();
    case TerminalCommand::kDelete:
      return DeleteSelection();
    case TerminalCommand::kSelectAll:
      return SelectAll();
    case TerminalCommand::kSaveAs:
      // Checked again, since calling an empty std::function throws.
      if (saveHook) saveHook();
      return;
  }
}

}  // namespace lunesk

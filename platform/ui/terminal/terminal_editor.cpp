/*
 * Keeps the caret, the anchor and the top row as absolute positions in the model's text and works
 * out their new values for edits, moves and scrolling. The model may drop old text beneath them,
 * so they are clamped when read. Edit and MoveCaret finish with EnsureCaretVisible, which scrolls
 * through ScrollToRow; that also decides whether the view goes on following the end. Row numbers
 * come from LayOutRows at the current width, so SetPage has to be up to date before moves and
 * edits.
 */
#include "platform/ui/terminal/terminal_editor.h"

#include <algorithm>
#include <climits>

#include "platform/ui/terminal/caret_motion.h"

namespace lunesk {

void TerminalEditor::SetPage(int columns, int rows) {
  // At least one cell each way: with no rows, the caret's row could never count as visible.
  columns_ = std::max(1, columns);
  rows_ = std::max(1, rows);
}

TextPos TerminalEditor::SelectionFrom() const { return std::min(Anchor(), Caret()); }
TextPos TerminalEditor::SelectionTo() const { return std::max(Anchor(), Caret()); }

void TerminalEditor::SetText(std::string_view bytes) {
  model_.Clear();
  model_.Append(bytes);
  // Begin is read after the append, because text larger than the capacity loses its oldest part
  // and then starts at a later position.
  anchor_ = caret_ = top_ = model_.Begin();
  wanted_column_ = -1;
  follow_end_ = false;
}

void TerminalEditor::Clear() {
  model_.Clear();
  anchor_ = caret_ = top_ = model_.Begin();
  wanted_column_ = -1;
  follow_end_ = true;
}

void TerminalEditor::SetSpan(TextOffset start, std::size_t length) {
  anchor_ = model_.PosAt(start);
  caret_ = model_.Clamp(anchor_ + length);
  wanted_column_ = -1;
  // A caret put at the end means the view goes with the end.
  if (length == 0 && caret_ == model_.End()) follow_end_ = true;
}

// Leaves the top row alone, so the view does not jump to the caret at the end.
void TerminalEditor::SelectAll() {
  anchor_ = model_.Begin();
  caret_ = model_.End();
}

void TerminalEditor::SelectWordAt(TextPos pos) {
  const auto [from, to] = WordAround(model_.Text(), model_.Clamp(pos));
  anchor_ = from;
  caret_ = to;
}

void TerminalEditor::Edit(TextPos from, TextPos to, std::string_view bytes) {
  model_.Replace(from, to, bytes);
  // Positions are absolute, so `from` keeps its meaning even if Replace trimmed the oldest text;
  // the clamp covers a trim that went past it. Three bytes put in at 100 leave the caret at 103.
  anchor_ = caret_ = model_.Clamp(from + bytes.size());
  wanted_column_ = -1;
  EnsureCaretVisible();
}

void TerminalEditor::TypeCharacter(char c) {
  ReplaceSelection(c == '\r' ? std::string_view("\r\n") : std::string_view(&c, 1));
}

void TerminalEditor::DeleteSelection() {
  if (SelLength() > 0) Edit(SelectionFrom(), SelectionTo(), {});
}

void TerminalEditor::DeleteForward() {
  if (SelLength() > 0) return DeleteSelection();
  // StepRight also serves the Right key, so Delete removes just what that key would cross;
  // Backspace pairs with Left in the same way.
  Edit(Caret(), StepRight(model_.Text(), Caret()), {});
}

void TerminalEditor::DeleteBackward() {
  if (SelLength() > 0) return DeleteSelection();
  Edit(StepLeft(model_.Text(), Caret()), Caret(), {});
}

// Does not touch the remembered column, because Move calls this after deciding whether to keep it.
void TerminalEditor::MoveCaret(TextPos pos, bool extend) {
  caret_ = model_.Clamp(pos);
  if (!extend) anchor_ = caret_;
  EnsureCaretVisible();
}

void TerminalEditor::Move(CaretMove move, bool extend) {
  const RowLayout& layout = LayOutRows();
  const TerminalBuffer& text = model_.Text();
  // Read after laying out, which may drop the oldest text and so shift the clamped caret.
  const TextPos caret = Caret();
  const Row row = layout.RowContaining(caret);
  const std::uint64_t page = static_cast<std::uint64_t>(rows_);
  // Set by the first vertical move and kept by the next ones: from column 40, two Downs both aim
  // at 40 even if the row between ends at 10.
  if (wanted_column_ < 0) {
    wanted_column_ = static_cast<int>(std::min<std::uint64_t>(layout.ColumnOf(row, caret), INT_MAX));
  }
  const int column = wanted_column_;
  TextPos target = caret;
  bool keep_column = false;
  switch (move) {
    case CaretMove::kLeft:
      target = StepLeft(text, caret);
      break;
    case CaretMove::kRight:
      target = StepRight(text, caret);
      break;
    case CaretMove::kUp:
      target = MoveByRows(layout, caret, -1, column);
      keep_column = true;
      break;
    case CaretMove::kDown:
      target = MoveByRows(layout, caret, 1, column);
      keep_column = true;
      break;
    case CaretMove::kPageUp:
      target = MoveByRows(layout, caret, -rows_, column);
      // The view scrolls by a page along with the caret. The test keeps the unsigned subtraction
      // from wrapping: top row 10 with a page of 24 goes to 0.
      ScrollToRow(FindTopRow() > page ? FindTopRow() - page : 0);
      keep_column = true;
      break;
    case CaretMove::kPageDown:
      target = MoveByRows(layout, caret, rows_, column);
      ScrollToRow(FindTopRow() + page);
      keep_column = true;
      break;
    case CaretMove::kRowHome:
      target = RowHome(row);
      break;
    case CaretMove::kRowEnd:
      target = RowEnd(row);
      break;
    case CaretMove::kTextHome:
      target = model_.Begin();
      break;
    case CaretMove::kTextEnd:
      target = model_.End();
      break;
  }
  if (!keep_column) wanted_column_ = -1;
  MoveCaret(target, extend);
}

std::uint64_t TerminalEditor::FindMaxTopRow() {
  const std::uint64_t rows = CountRows();
  const std::uint64_t visible = static_cast<std::uint64_t>(rows_);
  // With 100 rows and 24 visible the last top row is 76; text that fits the page gives 0.
  return rows > visible ? rows - visible : 0;
}

std::uint64_t TerminalEditor::FindTopRow() {
  const std::uint64_t row = LayOutRows().RowContaining(model_.Clamp(top_)).number;
  // A stored top row can lie too far down after the page grew or text was deleted, so it is capped
  // here.
  return std::min(row, FindMaxTopRow());
}

void TerminalEditor::ScrollToRow(std::uint64_t row) {
  const std::uint64_t max_top = FindMaxTopRow();
  row = std::min(row, max_top);
  top_ = LayOutRows().RowAt(row).start;
  // Scrolling to the last top row turns following on, and scrolling above it turns it off. Text
  // that fits the page always turns it on.
  follow_end_ = row >= max_top;
}

void TerminalEditor::EnsureCaretVisible() {
  const std::uint64_t row = LayOutRows().RowContaining(Caret()).number;
  const std::uint64_t top = FindTopRow();
  const std::uint64_t visible = static_cast<std::uint64_t>(rows_);
  if (row < top) {
    ScrollToRow(row);
  } else if (row >= top + visible) {
    // Makes the caret's row the bottom one: row 40 with 24 visible gives top row 17, showing 17 to
    // 40.
    ScrollToRow(row - visible + 1);
  }
}

TextPos TerminalEditor::PositionAt(std::int64_t row, double column) {
  const RowLayout& layout = LayOutRows();
  const std::int64_t last = static_cast<std::int64_t>(layout.RowCount() - 1);
  // Signed, since a point above the view has a negative row: top row 5 and row -8 give -3, clamped
  // to 0.
  const std::int64_t number = std::clamp(static_cast<std::int64_t>(FindTopRow()) + row, std::int64_t{0}, last);
  return PositionInRow(layout, layout.RowAt(static_cast<std::uint64_t>(number)), column);
}

}  // namespace lunesk

#pragma once
// What a terminal view shows and edits, apart from any toolkit: the text, the
// caret and the selection's anchor, the top row, and whether the view goes
// with the end of the text. Every view draws from this and hands it the keys
// and mouse positions it receives; the pixels are the view's own business.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/terminal/terminal_model.h"

namespace lunesk {

// The caret movement keys of a multi-line edit box.
enum class CaretMove { kLeft, kRight, kUp, kDown, kPageUp, kPageDown, kRowHome, kRowEnd, kTextHome, kTextEnd };

class TerminalEditor {
 public:
  TerminalModel& Model() { return model_; }
  const TerminalModel& Model() const { return model_; }

  // The view's size in character cells.
  void SetPage(int columns, int rows);
  int Columns() const { return columns_; }
  int PageRows() const { return rows_; }

  TextPos Anchor() const { return model_.Clamp(anchor_); }
  TextPos Caret() const { return model_.Clamp(caret_); }
  TextPos SelectionFrom() const;
  TextPos SelectionTo() const;
  TextOffset SelStart() const { return model_.OffsetOf(SelectionFrom()); }
  std::size_t SelLength() const { return SelectionTo() - SelectionFrom(); }
  std::string SelectedText() const { return model_.Copy(SelectionFrom(), SelectionTo()); }
  // Nothing selected and the caret at the end: the state while text streams in.
  bool AtEnd() const { return Anchor() == model_.End() && Caret() == model_.End(); }
  bool FollowsEnd() const { return follow_end_; }

  void SetText(std::string_view bytes);
  void Clear();
  void CaretToEnd() {
    anchor_ = caret_ = model_.End();
    wanted_column_ = -1;
    follow_end_ = true;  // a caret put at the end means the view goes with the end
  }
  // The anchor at start, the caret at start + length.
  void SetSpan(TextOffset start, std::size_t length);
  void SelectAll();
  void SelectWordAt(TextPos pos);

  // Replaces [from, to) and puts the caret after the new bytes, in view.
  void Edit(TextPos from, TextPos to, std::string_view bytes);
  void ReplaceSelection(std::string_view bytes) { Edit(SelectionFrom(), SelectionTo(), bytes); }
  // What typing one character does: Enter's CR types a whole line break.
  void TypeCharacter(char c);
  void DeleteSelection();
  // Delete and Backspace: the selection, else the character after or before the caret.
  void DeleteForward();
  void DeleteBackward();

  // Moves the caret, extending the selection or not, and scrolls it into view.
  void MoveCaret(TextPos pos, bool extend);
  void Move(CaretMove move, bool extend);
  // Any other key forgets the column Up and Down keep to.
  void ForgetColumn() { wanted_column_ = -1; }

  const RowLayout& LayOutRows() { return model_.LayOutRows(columns_); }
  std::uint64_t CountRows() { return LayOutRows().RowCount(); }
  std::uint64_t FindMaxTopRow();
  std::uint64_t FindTopRow();
  // Makes `row` the top one (as far as the text reaches); the view goes with
  // the end when that is the last top row.
  void ScrollToRow(std::uint64_t row);
  void EnsureCaretVisible();
  // Puts the top row where it belongs before a frame: at the end when the
  // view goes with it.
  void FollowEnd() {
    if (follow_end_) top_ = LayOutRows().RowAt(FindMaxTopRow()).start;
  }
  // The position a point falls on: `row` rows below the top row (negative
  // above it), `column` cells from the row's start.
  TextPos PositionAt(std::int64_t row, double column);

 private:
  TerminalModel model_;
  TextPos anchor_;
  TextPos caret_;
  TextPos top_;  // a position in the top row, which survives re-wrapping
  bool follow_end_ = true;
  int wanted_column_ = -1;  // kept across Up/Down through short rows
  int columns_ = 80;
  int rows_ = 24;
};

}  // namespace lunesk

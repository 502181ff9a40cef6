#pragma once
// The wrapping of the text into rows of a given number of columns. Rows are
// worked out from any known row start, so only every kCheckpointRows-th row
// start is stored; finding any row walks at most that many rows from the
// nearest checkpoint. Laying out new text starts from the last checkpoint,
// so it costs what was appended.
#include <cstdint>
#include <string>

#include "platform/ui/terminal/line_index.h"
#include "platform/ui/terminal/position_list.h"
#include "platform/ui/terminal/terminal_buffer.h"

namespace lunesk {

// One row: the characters [start, stop) are shown; the next row starts at next.
struct Row {
  std::uint64_t number = 0;
  TextPos start;
  TextPos stop;
  TextPos next;
  TextPos line_content_end;
  TextPos line_next;  // where the line after this row's line starts
  bool ends_line = true;
};

class RowLayout {
 public:
  static constexpr std::uint64_t kCheckpointRows = 64;

  RowLayout(const TerminalBuffer& text, const LineIndex& lines) : text_(text), lines_(lines) {}

  void SetColumns(int columns);
  int Columns() const { return columns_; }

  // Forgets every row after the checkpoints at or before `pos`; the text
  // from there on has changed.
  void InvalidateFrom(TextPos pos);
  void InvalidateAll();
  // Lays out whatever text has no rows yet.
  void Update();

  std::uint64_t RowCount() const { return row_count_; }
  Row RowAt(std::uint64_t number) const;
  Row RowContaining(TextPos pos) const;
  // Moves to the following row; false on the last row.
  bool Advance(Row& row) const;

  // The column where the character at `pos` starts in its row, tabs expanded
  // (the row's stop gives the column after its last character).
  std::uint64_t ColumnOf(const Row& row, TextPos pos) const;
  // The position in the row nearest to a point `column` cells from its start;
  // a point inside a tab goes to the nearer side of it.
  TextPos PositionNear(const Row& row, double column) const;

  // The first row start at or after `pos` that trimming may cut at without
  // changing the rows after it, or `pos` itself when the rows there are unknown.
  TextPos CutPoint(TextPos pos, TextPos limit) const;
  // Follows a cut of the text's front made at `new_begin`.
  void DropFront(TextPos new_begin);

  std::size_t MemoryBytes() const { return checkpoints_.MemoryBytes() + scratch_.capacity(); }

 private:
  // The row starting at `start`, a line start or a row start within a line.
  Row RowFrom(TextPos start) const;
  void Fill(Row& row) const;
  static void EndRow(Row& row, std::size_t length);
  TextPos Checkpoint(std::size_t i) const { return TextPos{checkpoints_[i]}; }

  const TerminalBuffer& text_;
  const LineIndex& lines_;
  int columns_ = 80;
  PositionList checkpoints_;  // start of row i * kCheckpointRows, as bare values
  std::uint64_t row_count_ = 1;
  TextPos laid_out_to_;
  bool valid_ = false;
  bool stale_ = false;  // text before laid_out_to_ has changed
  mutable std::string scratch_;
};

}  // namespace lunesk

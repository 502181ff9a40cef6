/*
 * Wraps text into rows and finds rows by number or by position. Update walks the text from the
 * last checkpoint and records further ones; RowAt and RowContaining start at a checkpoint and step
 * with Advance, which has Fill decide where a row ends. Update has to run after an invalidation
 * before rows are looked up, because the look-ups rely on the checkpoints and row_count_ it sets.
 * Reads may share scratch_, so a view from one Peek must be done with before the next.
 */
#include "platform/ui/terminal/row_layout.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/terminal/tab_stops.h"

namespace lunesk {

void RowLayout::SetColumns(int columns) {
  columns = std::max(columns, 1);
  // An unchanged width keeps the checkpoints, which saves a full layout.
  if (columns == columns_) return;
  columns_ = columns;
  InvalidateAll();
}

void RowLayout::InvalidateAll() {
  checkpoints_.clear();
  valid_ = false;
}

void RowLayout::InvalidateFrom(TextPos pos) {
  if (!valid_) return;
  // The first checkpoint stays, because Update resumes from the last one and needs at least one.
  checkpoints_.Truncate(std::max<std::size_t>(checkpoints_.UpperBound(pos.Value()), 1));
  stale_ = true;
}

// Word wrap: a row ends after the last space or tab that fits (a space just
// past the edge may hang there), or at the edge when the word is longer than
// a row. Rows without a tab take one cell per byte and need no walk over
// their bytes; tabs and where they end a row are in tab_stops.h.
void RowLayout::Fill(Row& row) const {
  const TextPos content_end = row.line_content_end;
  const std::uint64_t width = static_cast<std::uint64_t>(columns_);
  const std::uint64_t rest = content_end - row.start;
  if (rest <= width) {
    const std::string_view line = text_.Peek(row.start, rest, scratch_);
    // Few enough bytes can still be too many cells: "a\tb" is 3 bytes but 9 cells, so at width 8
    // the row ends after the tab.
    if (!HasTab(line) || CellCount(line) <= width) {
      row.stop = content_end;
      row.next = row.line_next;
      row.ends_line = true;
      return;
    }
    return EndRow(row, WrapLength(line, width));
  }
  // One byte more than the width is read, to see a space that may hang. At width 5, "hello world"
  // gives a row of 6 bytes, and "abcdefgh", with no space, one of 5.
  const std::string_view view = text_.Peek(row.start, width + 1, scratch_);
  if (HasTab(view)) return EndRow(row, WrapLength(view, width));
  const void* space = memrchr(view.data(), ' ', view.size());
  EndRow(row, space ? static_cast<const char*>(space) - view.data() + 1 : static_cast<std::size_t>(width));
}

void RowLayout::EndRow(Row& row, std::size_t length) {
  // A wrap skips no bytes, so the next row starts exactly where this one stops.
  row.stop = row.next = row.start + length;
  row.ends_line = false;
}

std::uint64_t RowLayout::ColumnOf(const Row& row, TextPos pos) const {
  const TextPos at = std::clamp(pos, row.start, row.stop);
  const std::string_view bytes = text_.Peek(row.start, at - row.start, scratch_);
  return ColumnAt(bytes, bytes.size(), static_cast<std::uint64_t>(columns_));
}

TextPos RowLayout::PositionNear(const Row& row, double column) const {
  const std::string_view bytes = text_.Peek(row.start, row.stop - row.start, scratch_);
  return row.start + IndexNear(bytes, column, static_cast<std::uint64_t>(columns_));
}

Row RowLayout::RowFrom(TextPos start) const {
  Row row;
  row.start = start;
  const LineIndex::LineEnd end = lines_.EndOfLineAt(start);
  row.line_content_end = end.content_end;
  row.line_next = end.next;
  Fill(row);
  return row;
}

bool RowLayout::Advance(Row& row) const {
  if (!row.ends_line) {
    // Still in the same line, so the line's end found by RowFrom is reused.
    row.start = row.next;
    ++row.number;
    Fill(row);
    return true;
  }
  if (row.line_next == row.line_content_end) return false;  // the last line has no line end
  // RowFrom returns a row numbered 0, so the count is carried across it.
  const std::uint64_t number = row.number + 1;
  row = RowFrom(row.line_next);
  row.number = number;
  return true;
}

void RowLayout::Update() {
  if (!valid_) {
    checkpoints_.clear();
    checkpoints_.push_back(text_.Begin().Value());
    laid_out_to_ = text_.Begin();
    valid_ = true;
  } else if (!stale_ && laid_out_to_ == text_.End()) {
    return;
  }
  stale_ = false;
  // With 3 checkpoints the walk resumes at row 128. That row is laid out again, as appended text
  // may have lengthened it.
  const std::uint64_t first = (checkpoints_.size() - 1) * kCheckpointRows;
  const TextPos start = TextPos{checkpoints_.back()};
  Row row = RowFrom(start);
  row.number = first;
  while (Advance(row)) {
    if (row.number % kCheckpointRows == 0) checkpoints_.push_back(row.start.Value());
  }
  row_count_ = row.number + 1;
  laid_out_to_ = text_.End();
}

Row RowLayout::RowAt(std::uint64_t number) const {
  number = std::min(number, row_count_ - 1);
  // Row 200 starts from checkpoint 3, which is row 192, and takes 8 steps.
  const std::uint64_t index = std::min<std::uint64_t>(number / kCheckpointRows, checkpoints_.size() - 1);
  const TextPos start = Checkpoint(index);
  Row row = RowFrom(start);
  row.number = index * kCheckpointRows;
  while (row.number < number && Advance(row)) {
  }
  return row;
}

Row RowLayout::RowContaining(TextPos pos) const {
  const std::size_t after = checkpoints_.UpperBound(pos.Value());
  const std::size_t index = after == 0 ? 0 : after - 1;
  const TextPos start = Checkpoint(index);
  Row row = RowFrom(start);
  row.number = index * kCheckpointRows;
  // A line's break belongs to its last row; a wrap point to the next row.
  while (row.next <= pos && Advance(row)) {
  }
  return row;
}

TextPos RowLayout::CutPoint(TextPos pos, TextPos limit) const {
  if (!valid_) return pos;
  const std::size_t i = checkpoints_.LowerBound(pos.Value());
  // Besides an unknown layout, a checkpoint past the limit or at the end of the laid-out text
  // leaves `pos` as the cut.
  if (i == checkpoints_.size() || Checkpoint(i) > limit || Checkpoint(i) >= laid_out_to_) return pos;
  return Checkpoint(i);
}

void RowLayout::DropFront(TextPos new_begin) {
  const std::size_t dropped = checkpoints_.LowerBound(new_begin.Value());
  // Only a cut exactly at a checkpoint keeps the later rows; another start could wrap them
  // differently.
  if (!valid_ || dropped == checkpoints_.size() || Checkpoint(dropped) != new_begin) {
    InvalidateAll();
    return;
  }
  checkpoints_.DropFront(dropped);
  // Row numbers shift down: dropping 2 checkpoints removes 128 rows.
  row_count_ -= dropped * kCheckpointRows;
}

}  // namespace lunesk

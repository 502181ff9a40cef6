#include "platform/ui/terminal/row_layout.h"

#include <algorithm>
#include <cstring>

namespace lunesk {

void RowLayout::SetColumns(int columns) {
  columns = std::max(columns, 1);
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
  while (checkpoints_.size() > 1 && checkpoints_.back() > pos) checkpoints_.pop_back();
  stale_ = true;
}

// Word wrap: a row ends after the last space that fits (a space just past the
// edge may hang there), or at the edge when the word is longer than a row.
void RowLayout::Fill(Row& row) const {
  const TextPos content_end = row.line_content_end;
  const std::uint64_t width = static_cast<std::uint64_t>(columns_);
  if (content_end - row.start <= width) {
    row.stop = content_end;
    row.next = lines_.Next(row.line, text_.End());
    row.ends_line = true;
    return;
  }
  const std::string_view view = text_.Peek(row.start, width + 1, scratch_);
  const void* space = memrchr(view.data(), ' ', view.size());
  const std::size_t length =
      space ? static_cast<const char*>(space) - view.data() + 1 : static_cast<std::size_t>(width);
  row.stop = row.next = row.start + length;
  row.ends_line = false;
}

Row RowLayout::RowFrom(std::size_t line, TextPos start) const {
  Row row;
  row.line = line;
  row.start = start;
  row.line_content_end = lines_.ContentEnd(text_, line);
  Fill(row);
  return row;
}

Row RowLayout::FirstRowOfLine(std::size_t line) const {
  return RowFrom(line, lines_.Start(line, text_.Begin()));
}

bool RowLayout::Advance(Row& row) const {
  if (!row.ends_line) {
    row.start = row.next;
    ++row.number;
    Fill(row);
    return true;
  }
  if (row.line + 1 >= lines_.Count()) return false;
  const std::uint64_t number = row.number + 1;
  row = FirstRowOfLine(row.line + 1);
  row.number = number;
  return true;
}

void RowLayout::Update() {
  if (!valid_) {
    checkpoints_.assign(1, text_.Begin());
    laid_out_to_ = text_.Begin();
    valid_ = true;
  } else if (!stale_ && laid_out_to_ == text_.End()) {
    return;
  }
  stale_ = false;
  const std::uint64_t first = (checkpoints_.size() - 1) * kCheckpointRows;
  const TextPos start = checkpoints_.back();
  Row row = RowFrom(lines_.LineOf(start), start);
  row.number = first;
  while (Advance(row)) {
    if (row.number % kCheckpointRows == 0) checkpoints_.push_back(row.start);
  }
  row_count_ = row.number + 1;
  laid_out_to_ = text_.End();
}

Row RowLayout::RowAt(std::uint64_t number) const {
  number = std::min(number, row_count_ - 1);
  const std::uint64_t index = std::min<std::uint64_t>(number / kCheckpointRows, checkpoints_.size() - 1);
  const TextPos start = checkpoints_[index];
  Row row = RowFrom(lines_.LineOf(start), start);
  row.number = index * kCheckpointRows;
  while (row.number < number && Advance(row)) {
  }
  return row;
}

Row RowLayout::RowContaining(TextPos pos) const {
  auto it = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), pos);
  const std::size_t index = it == checkpoints_.begin() ? 0 : (it - checkpoints_.begin()) - 1;
  const TextPos start = checkpoints_[index];
  Row row = RowFrom(lines_.LineOf(start), start);
  row.number = index * kCheckpointRows;
  // A line's break belongs to its last row; a wrap point to the next row.
  while (row.next <= pos && Advance(row)) {
  }
  return row;
}

TextPos RowLayout::CutPoint(TextPos pos, TextPos limit) const {
  if (!valid_) return pos;
  auto it = std::lower_bound(checkpoints_.begin(), checkpoints_.end(), pos);
  if (it == checkpoints_.end() || *it > limit || *it >= laid_out_to_) return pos;
  return *it;
}

void RowLayout::DropFront(TextPos new_begin) {
  auto it = std::lower_bound(checkpoints_.begin(), checkpoints_.end(), new_begin);
  if (!valid_ || it == checkpoints_.end() || *it != new_begin) {
    InvalidateAll();
    return;
  }
  const std::uint64_t dropped = static_cast<std::uint64_t>(it - checkpoints_.begin());
  checkpoints_.erase(checkpoints_.begin(), it);
  row_count_ -= dropped * kCheckpointRows;
}

}  // namespace lunesk

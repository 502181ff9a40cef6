#include "platform/ui/terminal/terminal_model.h"

#include <algorithm>

namespace lunesk {

void TerminalModel::Replace(TextPos from, TextPos to, std::string_view bytes) {
  from = Clamp(from);
  to = std::max(from, Clamp(to));
  const std::size_t line = lines_.LineOf(from > Begin() ? from - 1 : from);
  layout_.InvalidateFrom(lines_.Start(line, Begin()));
  text_.Replace(from, to, bytes);
  lines_.Replace(text_, from, to, from + bytes.size());
  if (text_.Size() > capacity_) Trim();
}

void TerminalModel::Clear() {
  text_.Reset(0);
  lines_.Clear();
  layout_.InvalidateAll();
}

void TerminalModel::SetCapacity(std::size_t bytes) {
  capacity_ = std::max<std::size_t>(bytes, 8);
  if (text_.Size() > capacity_) Trim();
}

TextPos TerminalModel::Clamp(TextPos pos) const {
  return std::clamp(pos, Begin(), End());
}

const RowLayout& TerminalModel::Rows(int columns) {
  layout_.SetColumns(columns);
  layout_.Update();
  return layout_;
}

// More than the whole capacity at once: only its newest part can stay.
// Positions go on counting as if all of it had been stored.
void TerminalModel::AppendHuge(std::string_view bytes) {
  const std::size_t keep = capacity_ - capacity_ / 8;
  const std::string_view tail = bytes.substr(bytes.size() - keep);
  const TextPos new_begin = End() + (bytes.size() - keep);
  text_.Reset(new_begin);
  lines_.Clear();
  layout_.InvalidateAll();
  text_.Append(tail);
  lines_.Append(new_begin, tail);
}

void TerminalModel::Trim() {
  const std::size_t excess = text_.Size() - capacity_ + capacity_ / 8;
  const TextPos wanted = Begin() + excess;
  // Cutting at a row start keeps the rows after it valid; the slack bounds how
  // much more than wanted that may drop.
  const TextPos cut = layout_.CutPoint(wanted, wanted + capacity_ / 16);
  text_.DropFront(cut);
  lines_.DropFront(cut);
  layout_.DropFront(cut);
}

}  // namespace lunesk

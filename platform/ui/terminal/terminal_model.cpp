#include "platform/ui/terminal/terminal_model.h"

namespace lunesk {

void TerminalModel::IndexLines() {
  const TextPos from = lines_.IndexedTo();
  // An LF joining a stored CR leaves the CR's row as it was; only the rows
  // after it change.
  if (lines_.CatchUp()) layout_.InvalidateFrom(from - 1);
}

void TerminalModel::Replace(TextPos from, TextPos to, std::string_view bytes) {
  IndexLines();
  from = Clamp(from);
  to = std::max(from, Clamp(to));
  const std::size_t line = lines_.LineOf(from > Begin() ? from - 1 : from);
  layout_.InvalidateFrom(lines_.Start(line));
  text_.Replace(from, to, bytes);
  lines_.Reindex(from);
  KeepWithinCapacity();
}

void TerminalModel::Clear() {
  text_.Reset(TextPos{});
  lines_.Clear();
  layout_.InvalidateAll();
  KeepWithinCapacity();
}

void TerminalModel::SetCapacity(std::size_t bytes) {
  capacity_ = std::max<std::size_t>(bytes, 8);
  KeepWithinCapacity();
}

TextPos TerminalModel::Clamp(TextPos pos) const { return std::clamp(pos, Begin(), End()); }

const RowLayout& TerminalModel::LayOutRows(int columns) {
  IndexLines();
  layout_.SetColumns(columns);
  layout_.Update();
  while (MemoryBytes() > MemoryLimit()) {
    KeepWithinCapacity();
    layout_.Update();
  }
  return layout_;
}

void TerminalModel::AppendChecked(std::string_view bytes) {
  if (bytes.size() >= capacity_) {
    AppendHuge(bytes);
  } else {
    text_.Append(bytes);
  }
  KeepWithinCapacity();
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
}

void TerminalModel::KeepWithinCapacity() {
  IndexLines();  // its memory counts, and trimming cuts it too
  if (Size() > capacity_ || MemoryBytes() > MemoryLimit()) Trim();
  next_check_ = std::min({Begin() + capacity_, text_.GrowsPast(), lines_.GrowsPast()});
}

void TerminalModel::Trim() {
  // The text and the memory both go an eighth below their bounds.
  const std::size_t text_target = capacity_ - capacity_ / 8;
  const std::size_t memory_target = MemoryLimit() - MemoryLimit() / 8;
  std::size_t excess = Size() > text_target ? Size() - text_target : 0;
  const std::size_t memory = MemoryBytes();
  if (memory > memory_target) {
    // The indexes grow with the text they cover, so memory leaves with the
    // text in proportion.
    const double share = static_cast<double>(memory - memory_target) / static_cast<double>(memory);
    excess = std::max(excess, static_cast<std::size_t>(share * static_cast<double>(Size())));
  }
  DropBefore(Begin() + excess);
  // Memory comes back in whole chunks and blocks; where that fell short of
  // the bound, more goes.
  while (Size() > 0 && MemoryBytes() > MemoryLimit()) {
    DropBefore(Begin() + std::max<std::size_t>(Size() / 8, 1));
  }
}

void TerminalModel::DropBefore(TextPos wanted) {
  // Cutting at a row start keeps the rows after it valid; the slack bounds how
  // much more than wanted that may drop.
  const TextPos cut = layout_.CutPoint(wanted, wanted + capacity_ / 16);
  lines_.DropFront(cut);
  text_.DropFront(cut);
  layout_.DropFront(cut);
}

}  // namespace lunesk

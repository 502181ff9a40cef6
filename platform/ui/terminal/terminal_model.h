#pragma once
// The terminal text with its lines and rows, and the capacity that bounds it.
// Positions are absolute; offsets into the held text cross into them here
// and nowhere else (see text_position.h). The capacity bounds both the text
// and the memory the whole store holds (text, line index and row
// checkpoints): past either, the oldest text is dropped in steps of about an
// eighth of the capacity, so trimming is rare and costs what it removes.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/terminal/line_index.h"
#include "platform/ui/terminal/row_layout.h"
#include "platform/ui/terminal/terminal_buffer.h"

namespace lunesk {

class TerminalModel {
 public:
  static constexpr std::size_t kDefaultCapacity = std::size_t{1} << 30;
  // The memory bound is never taken below this: the text is held in whole
  // chunks, and the indexes in whole blocks.
  static constexpr std::size_t kMinimumMemory = 4 * TerminalBuffer::kChunkSize;

  TerminalModel() = default;
  TerminalModel(const TerminalModel&) = delete;
  TerminalModel& operator=(const TerminalModel&) = delete;

  // Memory grows only at known points (a new chunk, a new index block), so
  // the common append checks one bound and copies; the line index catches
  // up later, with the whole batch at once.
  void Append(std::string_view bytes) {
    if (text_.End() + bytes.size() > next_check_) return AppendChecked(bytes);
    text_.Append(bytes);
  }
  void Replace(TextPos from, TextPos to, std::string_view bytes);
  void Clear();

  void SetCapacity(std::size_t bytes);
  std::size_t Capacity() const { return capacity_; }
  // The memory the store holds: text, line index and row checkpoints.
  std::size_t MemoryBytes() const { return text_.MemoryBytes() + lines_.MemoryBytes() + layout_.MemoryBytes(); }

  TextPos Begin() const { return text_.Begin(); }
  TextPos End() const { return text_.End(); }
  std::size_t Size() const { return text_.Size(); }
  TextPos Clamp(TextPos pos) const;
  // The position of an offset into the held text, clipped to it.
  TextPos PosAt(TextOffset offset) const { return Clamp(Begin() + offset.Value()); }
  // The offset of a position, clipped to the held text.
  TextOffset OffsetOf(TextPos pos) const { return TextOffset{Clamp(pos) - Begin()}; }
  char At(TextPos pos) const { return text_.At(pos); }
  std::string Copy(TextPos from, TextPos to) const { return text_.Copy(from, to); }
  const TerminalBuffer& Text() const { return text_; }
  const LineIndex& Lines() {
    IndexLines();
    return lines_;
  }

  // Lays out the rows at the given width up to the end of the text: costs
  // what has not been laid out yet at that width, the whole text after a
  // change of width. Laying out takes memory too, so the oldest text may
  // give way here as well.
  const RowLayout& LayOutRows(int columns);

 private:
  // Brings the line index up to what was appended.
  void IndexLines();
  void AppendChecked(std::string_view bytes);
  void AppendHuge(std::string_view bytes);
  std::size_t MemoryLimit() const { return std::max(capacity_, kMinimumMemory); }
  void KeepWithinCapacity();
  void Trim();
  void DropBefore(TextPos wanted);

  TerminalBuffer text_;
  LineIndex lines_{text_};
  RowLayout layout_{text_, lines_};
  std::size_t capacity_ = kDefaultCapacity;
  TextPos next_check_;  // appends reaching past this check the capacity
};

}  // namespace lunesk

#pragma once
// The terminal text with its lines and rows, and the capacity that bounds it.
// Positions are absolute (see TerminalBuffer); past the capacity the oldest
// text is dropped in steps of an eighth of the capacity, so trimming is rare
// and costs what it removes.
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

  TerminalModel() = default;
  TerminalModel(const TerminalModel&) = delete;
  TerminalModel& operator=(const TerminalModel&) = delete;

  void Append(std::string_view bytes) {
    if (bytes.size() >= capacity_) return AppendHuge(bytes);
    const TextPos at = text_.End();
    text_.Append(bytes);
    if (lines_.Append(at, bytes)) layout_.InvalidateFrom(lines_.Start(lines_.LineOf(at - 1), Begin()));
    if (text_.Size() > capacity_) Trim();
  }
  void Replace(TextPos from, TextPos to, std::string_view bytes);
  void Clear();

  void SetCapacity(std::size_t bytes);
  std::size_t Capacity() const { return capacity_; }

  TextPos Begin() const { return text_.Begin(); }
  TextPos End() const { return text_.End(); }
  std::size_t Size() const { return text_.Size(); }
  TextPos Clamp(TextPos pos) const;
  char At(TextPos pos) const { return text_.At(pos); }
  std::string Copy(TextPos from, TextPos to) const { return text_.Copy(from, to); }
  const TerminalBuffer& Text() const { return text_; }
  const LineIndex& Lines() const { return lines_; }

  // The rows at the given width, laid out up to the end of the text.
  const RowLayout& Rows(int columns);

 private:
  void AppendHuge(std::string_view bytes);
  void Trim();

  TerminalBuffer text_;
  LineIndex lines_;
  RowLayout layout_{text_, lines_};
  std::size_t capacity_ = kDefaultCapacity;
};

}  // namespace lunesk

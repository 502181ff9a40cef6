#include "platform/ui/terminal/tab_stops.h"

#include <algorithm>

namespace lunesk {

std::uint64_t CellCount(std::string_view bytes) {
  if (!HasTab(bytes)) return bytes.size();
  std::uint64_t column = 0;
  for (const char c : bytes) column = ColumnAfter(c, column);
  return column;
}

std::uint64_t ColumnAt(std::string_view bytes, std::size_t index, std::uint64_t width) {
  return std::min(CellCount(bytes.substr(0, index)), width);
}

// A blank that starts at the row's end hangs past it, as it does without
// tabs. A tab that reaches past the row's end ends the row there, cut short,
// and the next row starts after it: the tab is the break, so the text after
// it starts the next row at its first column.
std::size_t WrapLength(std::string_view bytes, std::uint64_t width) {
  std::uint64_t column = 0;
  std::size_t after_break = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    const std::uint64_t next = ColumnAfter(c, column);
    if (next > width) {
      if (c == '\t' || (c == ' ' && column == width)) return i + 1;
      return after_break > 0 ? after_break : std::max<std::size_t>(i, 1);
    }
    if (c == ' ' || c == '\t') after_break = i + 1;
    column = next;
  }
  return bytes.size();
}

std::size_t IndexNear(std::string_view bytes, double column, std::uint64_t width) {
  std::uint64_t left = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::uint64_t right = std::min(ColumnAfter(bytes[i], left), width);
    if (column < static_cast<double>(right)) {
      // Exactly halfway counts as the far side, as rounding a column does.
      return column - static_cast<double>(left) < static_cast<double>(right) - column ? i : i + 1;
    }
    left = right;
  }
  return bytes.size();
}

}  // namespace lunesk

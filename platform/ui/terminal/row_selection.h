#pragma once
// The part of one shown row that the selection covers, as every view paints
// it: bytes and the cells they fill, and a selected line break as one more
// cell after the line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ui/terminal/row_layout.h"

namespace lunesk {

struct RowSelection {
  std::size_t from = 0;  // bytes of the row
  std::size_t to = 0;
  std::uint64_t first_cell = 0;  // cells, a tab spanning several
  std::uint64_t end_cell = 0;
  bool line_break = false;  // the cell after the line's last, for its break
  // The highlighted cells: the line break's too.
  std::uint64_t HighlightEnd() const { return end_cell + (line_break ? 1 : 0); }
};

// `bytes` are the row's, `columns` the row width in cells.
RowSelection SelectionInRow(const Row& row, std::string_view bytes, TextPos from, TextPos to, std::uint64_t columns);

}  // namespace lunesk

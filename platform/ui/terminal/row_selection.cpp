/*
 * Clips the selection to one row's bytes, then converts the clipped ends to cells.
 */
#include "platform/ui/terminal/row_selection.h"

#include <algorithm>

#include "platform/ui/terminal/tab_stops.h"

namespace lunesk {

RowSelection SelectionInRow(const Row& row, std::string_view bytes, TextPos from, TextPos to, std::uint64_t columns) {
  const TextPos end = row.start + bytes.size();
  RowSelection sel;
  sel.from = std::clamp(from, row.start, end) - row.start;
  sel.to = std::clamp(to, row.start, end) - row.start;
  // With stop 5 and next 6, a selection from 2 to 6 includes the break; one to 5 doesn't.
  sel.line_break = row.ends_line && row.next > row.stop && from <= row.stop && to > row.stop;
  sel.first_cell = ColumnAt(bytes, sel.from, columns);
  sel.end_cell = ColumnAt(bytes, sel.to, columns);
  return sel;
}

}  // namespace lunesk

/*
 * Paints a run of laid-out rows and the selection over them. PaintRows steps through the layout,
 * fetches each row's bytes and hands them to PaintRow, which draws the text before and after the
 * selection, then the selected part on its highlight. Only highlighted cells are filled here.
 */
#include "platform/ui/terminal/terminal_painter.h"

#include <algorithm>
#include <string>

#include "platform/ui/terminal/cell_drawer.h"
#include "platform/ui/terminal/tab_stops.h"

namespace lunesk {
namespace {

void PaintRow(QPainter& painter, CellDrawer& cells, const Row& row, std::string_view bytes, int y,
              const PaintRange& range, const PaintStyle& style, std::uint64_t width) {
  // Clamping leaves an empty span in a row the selection misses. For a row of 20 bytes at 100, a
  // selection from 110 to 300 gives a = 10 and b = 20.
  const TextPos sel_from = std::clamp(range.selection_from, row.start, row.start + bytes.size());
  const TextPos sel_to = std::clamp(range.selection_to, row.start, row.start + bytes.size());
  const std::size_t a = sel_from - row.start;
  const std::size_t b = sel_to - row.start;
  // Columns, not byte counts: a tab spans several cells.
  const std::uint64_t column_a = ColumnAt(bytes, a, width);
  const std::uint64_t column_b = ColumnAt(bytes, b, width);
  const int baseline = y + style.ascent;
  const auto x_of = [&](std::uint64_t column) { return style.margin + static_cast<int>(column) * style.cell_width; };
  const int left = x_of(0);
  // Set again for each row, as a selected row leaves the highlight's pen behind.
  painter.setPen(style.text);
  cells.Draw(left, 0, baseline, bytes.substr(0, a));
  // The start column goes along because a tab's width depends on where it stands.
  cells.Draw(left, column_b, baseline, bytes.substr(b));
  if (b > a) {
    // Filled before the glyphs are drawn, or it would cover them.
    painter.fillRect(x_of(column_a), y, static_cast<int>(column_b - column_a) * style.cell_width, style.row_height,
                     style.highlight);
    painter.setPen(style.highlighted_text);
    cells.Draw(left, column_a, baseline, bytes.substr(a, b - a));
  }
  // A selected line break shows as one highlighted cell after the line.
  const bool break_selected =
      row.ends_line && row.next > row.stop && range.selection_from <= row.stop && range.selection_to > row.stop;
  // Uses the unclamped range: with stop 120 and next 122, a selection ending at 120 leaves the
  // break plain, one ending at 121 marks it.
  if (break_selected) {
    painter.fillRect(x_of(ColumnAt(bytes, bytes.size(), width)), y, style.cell_width, style.row_height,
                     style.highlight);
  }
}

}  // namespace

void PaintRows(QPainter& painter, const RowLayout& layout, const TerminalBuffer& text, const PaintRange& range,
               const PaintStyle& style, const GlyphTable& glyphs) {
  if (range.row_count <= 0) return;
  CellDrawer cells(painter, glyphs, style.cell_width, layout.Columns());
  // Shared by the rows to reuse its storage; `bytes` may point into it, so a row is painted before
  // the next Peek.
  std::string scratch;
  Row row = layout.RowAt(range.first_row);
  const std::uint64_t width = static_cast<std::uint64_t>(layout.Columns());
  for (int i = 0; i < range.row_count; ++i) {
    // A blank hanging past the row's end is one byte more than the row's
    // cells; the drawer leaves it out.
    const std::string_view bytes = text.Peek(row.start, row.stop - row.start, scratch);
    PaintRow(painter, cells, row, bytes, i * style.row_height, range, style, width);
    // The text may end before the requested count, and the rest is then left unpainted.
    if (!layout.Advance(row)) break;
  }
}

}  // namespace lunesk

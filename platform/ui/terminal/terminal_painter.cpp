#include "platform/ui/terminal/terminal_painter.h"

#include <algorithm>
#include <string>

#include "platform/ui/terminal/cell_drawer.h"

namespace lunesk {
namespace {

void PaintRow(QPainter& painter, CellDrawer& cells, const Row& row, std::string_view bytes,
              int y, const PaintRange& range, const PaintStyle& style) {
  const TextPos sel_from = std::clamp(range.selection_from, row.start, row.start + bytes.size());
  const TextPos sel_to = std::clamp(range.selection_to, row.start, row.start + bytes.size());
  const std::size_t a = sel_from - row.start;
  const std::size_t b = sel_to - row.start;
  const int baseline = y + style.ascent;
  const auto x_of = [&](std::size_t column) {
    return style.margin + static_cast<int>(column) * style.cell_width;
  };
  painter.setPen(style.text);
  cells.Draw(x_of(0), baseline, bytes.substr(0, a));
  cells.Draw(x_of(b), baseline, bytes.substr(b));
  if (b > a) {
    painter.fillRect(x_of(a), y, static_cast<int>(b - a) * style.cell_width, style.row_height,
                     style.highlight);
    painter.setPen(style.highlighted_text);
    cells.Draw(x_of(a), baseline, bytes.substr(a, b - a));
  }
  // A selected line break shows as one highlighted cell after the line.
  const bool break_selected = row.ends_line && row.next > row.stop &&
                              range.selection_from <= row.stop && range.selection_to > row.stop;
  if (break_selected) {
    painter.fillRect(x_of(bytes.size()), y, style.cell_width, style.row_height, style.highlight);
  }
}

}  // namespace

void PaintRows(QPainter& painter, const RowLayout& layout, const TerminalBuffer& text,
               const PaintRange& range, const PaintStyle& style, const GlyphTable& glyphs) {
  if (range.row_count <= 0) return;
  CellDrawer cells(painter, glyphs, style.cell_width);
  std::string scratch;
  Row row = layout.RowAt(range.first_row);
  const std::size_t max_cells = static_cast<std::size_t>(layout.Columns());
  for (int i = 0; i < range.row_count; ++i) {
    const std::size_t count = std::min<std::size_t>(row.stop - row.start, max_cells);
    const std::string_view bytes = text.Peek(row.start, count, scratch);
    PaintRow(painter, cells, row, bytes, i * style.row_height, range, style);
    if (!layout.Advance(row)) break;
  }
}

}  // namespace lunesk

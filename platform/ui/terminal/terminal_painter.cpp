#include "platform/ui/terminal/terminal_painter.h"

#include <QString>
#include <algorithm>
#include <string>

#include "platform/ui/terminal/terminal_glyphs.h"

namespace lunesk {
namespace {

// Draws glyphs cell by cell where the font might not keep to the grid, and
// in runs elsewhere, which is much cheaper.
void DrawCells(QPainter& painter, int x, int baseline, std::string_view bytes,
               const PaintStyle& style) {
  QString run;
  int run_x = x;
  for (const char c : bytes) {
    const char16_t glyph = GlyphFor(static_cast<unsigned char>(c));
    if (IsSpecialGlyph(glyph)) {
      if (!run.isEmpty()) painter.drawText(run_x, baseline, run);
      run_x += static_cast<int>(run.size()) * style.cell_width;
      run.clear();
      painter.drawText(run_x, baseline, QString(QChar(glyph)));
      run_x += style.cell_width;
    } else {
      run.append(QChar(glyph));
    }
  }
  if (!run.isEmpty()) painter.drawText(run_x, baseline, run);
}

void PaintRow(QPainter& painter, const Row& row, std::string_view bytes, int y,
              const PaintRange& range, const PaintStyle& style) {
  const TextPos sel_from = std::clamp(range.selection_from, row.start, row.start + bytes.size());
  const TextPos sel_to = std::clamp(range.selection_to, row.start, row.start + bytes.size());
  const std::size_t a = sel_from - row.start;
  const std::size_t b = sel_to - row.start;
  const int baseline = y + style.ascent;
  const auto x_of = [&](std::size_t column) {
    return style.margin + static_cast<int>(column) * style.cell_width;
  };
  painter.setPen(style.text);
  DrawCells(painter, x_of(0), baseline, bytes.substr(0, a), style);
  DrawCells(painter, x_of(b), baseline, bytes.substr(b), style);
  if (b > a) {
    painter.fillRect(x_of(a), y, static_cast<int>(b - a) * style.cell_width, style.row_height,
                     style.highlight);
    painter.setPen(style.highlighted_text);
    DrawCells(painter, x_of(a), baseline, bytes.substr(a, b - a), style);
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
               const PaintRange& range, const PaintStyle& style) {
  if (range.row_count <= 0) return;
  std::string scratch;
  Row row = layout.RowAt(range.first_row);
  const std::size_t max_cells = static_cast<std::size_t>(layout.Columns());
  for (int i = 0; i < range.row_count; ++i) {
    const std::size_t count = std::min<std::size_t>(row.stop - row.start, max_cells);
    const std::string_view bytes = text.Peek(row.start, count, scratch);
    PaintRow(painter, row, bytes, i * style.row_height, range, style);
    if (!layout.Advance(row)) break;
  }
}

}  // namespace lunesk

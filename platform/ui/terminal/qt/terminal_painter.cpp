/*
 * Paints the visible rows from the top down, each at its multiple of the row height from the
 * painter's origin. For each row it finds the selected bytes and cells, then tries to compose the
 * row as one image, and draws glyph by glyph when there is no composer or the composer refuses.
 * The drawer, the image and the scratch buffer are made once per call and shared by its rows.
 */
#include "platform/ui/terminal/qt/terminal_painter.h"

#include <algorithm>
#include <string>

#include "platform/ui/terminal/qt/cell_drawer.h"
#include "platform/ui/terminal/qt/row_image.h"
#include "platform/ui/terminal/row_selection.h"
#include "platform/ui/terminal/tab_stops.h"

namespace lunesk {
namespace {

// Glyph by glyph, for rows that ready-made cells cannot show.
void DrawGlyphs(QPainter& painter, CellDrawer& cells, std::string_view bytes, RowSelection sel, int y,
                const PaintStyle& style) {
  const std::size_t a = sel.from;
  const std::size_t b = sel.to;
  const std::uint64_t column_a = sel.first_cell;
  const std::uint64_t column_b = sel.end_cell;
  const int baseline = y + style.ascent;
  const int left = style.margin;
  painter.setPen(style.text);
  cells.Draw(left, 0, baseline, bytes.substr(0, a));
  cells.Draw(left, column_b, baseline, bytes.substr(b));
  if (b > a) {
    // Filled between the plain and the selected text, so that it covers plain ink reaching into
    // the selection but not the selected glyphs. Cells 3 up to 7, at width 8 and margin 2, give x
    // = 26 and a width of 32.
    painter.fillRect(left + static_cast<int>(column_a) * style.cell_width, y,
                     static_cast<int>(column_b - column_a) * style.cell_width, style.row_height, style.highlight);
    painter.setPen(style.highlighted_text);
    cells.Draw(left, column_a, baseline, bytes.substr(a, b - a));
  }
}

void PaintRow(QPainter& painter, CellDrawer& cells, RowImage* image, const GlyphCache& glyphs, const Row& row,
              std::string_view bytes, int y, const PaintRange& range, const PaintStyle& style, std::uint64_t width) {
  const RowSelection sel = SelectionInRow(row, bytes, range.selection_from, range.selection_to, width);
  const int columns = static_cast<int>(width);
  if (image && image->Compose(bytes, sel.from, sel.to, columns, glyphs.plain, glyphs.selected)) {
    // Counted in the image's own pixels, not the painter's units: 10 cells of 16 pixels are 160
    // here, and at pixel ratio 2 they cover 80 units.
    const QRectF composed(0, 0, image->Cells() * glyphs.plain.CellWidth(), image->Image().height());
    // An empty row must be skipped: Qt takes a source width of 0 as the rest of the image, which
    // could show an earlier row's cells.
    if (image->Cells() > 0) painter.drawImage(QPointF(style.margin, y), image->Image(), composed);
  } else {
    DrawGlyphs(painter, cells, bytes, sel, y, style);
  }
  // A selected line break shows as one highlighted cell after the line.
  if (sel.line_break) {
    painter.fillRect(style.margin + static_cast<int>(sel.end_cell) * style.cell_width, y, style.cell_width,
                     style.row_height, style.highlight);
  }
}

}  // namespace

void PaintRows(QPainter& painter, const RowLayout& layout, const TerminalBuffer& text, const PaintRange& range,
               const PaintStyle& style, const GlyphCache& glyphs) {
  if (range.row_count <= 0) return;
  CellDrawer cells(painter, glyphs.table, style.cell_width, layout.Columns());
  RowImage image;
  RowImage* const composer = glyphs.CellsFit(painter) ? &image : nullptr;
  std::string scratch;
  Row row = layout.RowAt(range.first_row);
  const std::uint64_t width = static_cast<std::uint64_t>(layout.Columns());
  for (int i = 0; i < range.row_count; ++i) {
    // A blank hanging past the row's end is one byte more than the row's
    // cells; neither way of drawing shows it.
    const std::string_view bytes = text.Peek(row.start, row.stop - row.start, scratch);
    PaintRow(painter, cells, composer, glyphs, row, bytes, i * style.row_height, range, style, width);
    if (!layout.Advance(row)) break;
  }
}

}  // namespace lunesk

#pragma once
// Draws the visible rows of the terminal text: each byte in its own cell of
// a fixed-pitch grid, the selection highlighted. Costs what is visible.
#include <QColor>
#include <QPainter>
#include <cstdint>

#include "platform/ui/terminal/glyph_table.h"
#include "platform/ui/terminal/row_layout.h"
#include "platform/ui/terminal/terminal_buffer.h"

namespace lunesk {

struct PaintStyle {
  QColor text;
  QColor highlight;
  QColor highlighted_text;
  int cell_width = 8;
  int row_height = 16;
  int ascent = 12;
  int margin = 2;
};

struct PaintRange {
  std::uint64_t first_row = 0;
  int row_count = 0;
  TextPos selection_from;
  TextPos selection_to;
};

void PaintRows(QPainter& painter, const RowLayout& layout, const TerminalBuffer& text, const PaintRange& range,
               const PaintStyle& style, const GlyphTable& glyphs);

}  // namespace lunesk

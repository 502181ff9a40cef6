#pragma once
// Draws the visible rows of the terminal text: each byte in its own cell of
// a fixed-pitch grid, the selection highlighted. Costs what is visible.
#include <QPainter>
#include <cstdint>

#include "platform/ui/terminal/qt/glyph_cache.h"
#include "platform/ui/terminal/qt/paint_style.h"
#include "platform/ui/terminal/row_layout.h"
#include "platform/ui/terminal/terminal_buffer.h"

namespace lunesk {

struct PaintRange {
  std::uint64_t first_row = 0;
  int row_count = 0;
  TextPos selection_from;
  TextPos selection_to;
};

// The area under the rows must already be the style's background.
void PaintRows(QPainter& painter, const RowLayout& layout, const TerminalBuffer& text, const PaintRange& range,
               const PaintStyle& style, const GlyphCache& glyphs);

}  // namespace lunesk

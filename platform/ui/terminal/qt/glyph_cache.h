#pragma once
// What the terminal text is drawn from: the glyphs of the 256 byte values,
// and the same glyphs ready-made as cells in the plain and in the selected
// colours.
#include <QFont>

#include "platform/ui/terminal/qt/glyph_images.h"
#include "platform/ui/terminal/qt/glyph_table.h"
#include "platform/ui/terminal/qt/paint_style.h"

class QPainter;

namespace lunesk {

struct GlyphCache {
  // Brings everything up to the painter's font, device and scale, and to
  // the style.
  void Update(const QPainter& painter, const PaintStyle& style);
  // Whether the ready-made cells can be copied as they are through the
  // painter: drawn at their scale, starting on whole device pixels.
  bool CellsFit(const QPainter& painter) const;

  GlyphTable table;
  GlyphImages plain;
  GlyphImages selected;
};

}  // namespace lunesk

#pragma once
// Draws a row's bytes one to a cell of the fixed-pitch grid in the painter's
// pen, as one glyph run per font; the few bytes the glyph table leaves to text
// drawing are drawn as text, each in its cell. A tab draws nothing and moves
// on to the next tab stop; nothing is drawn past the row's width.
#include <QList>
#include <QPainter>
#include <QPointF>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/terminal/qt/glyph_table.h"

namespace lunesk {

class CellDrawer {
 public:
  CellDrawer(QPainter& painter, const GlyphTable& glyphs, int cell_width, int columns);

  // The row's cells start at `left`; the first byte's at `column` of them.
  // baseline is the glyphs' baseline.
  void Draw(int left, std::uint64_t column, int baseline, std::string_view bytes);

 private:
  struct Run {
    QList<quint32> indexes;
    QList<QPointF> positions;
  };
  void Flush();

  QPainter& painter_;
  const GlyphTable& glyphs_;
  const int cell_width_;
  const std::uint64_t columns_;
  std::vector<Run> runs_;  // one per font of the table, kept to reuse their memory
};

}  // namespace lunesk

#pragma once
// Draws bytes one to a cell of the fixed-pitch grid in the painter's pen, as
// one glyph run per font; the few bytes the glyph table leaves to text
// drawing are drawn as text, each in its cell.
#include <QList>
#include <QPainter>
#include <QPointF>
#include <string_view>
#include <vector>

#include "platform/ui/terminal/glyph_table.h"

namespace lunesk {

class CellDrawer {
 public:
  CellDrawer(QPainter& painter, const GlyphTable& glyphs, int cell_width);

  // The first byte's cell starts at x; baseline is the glyphs' baseline.
  void Draw(int x, int baseline, std::string_view bytes);

 private:
  struct Run {
    QList<quint32> indexes;
    QList<QPointF> positions;
  };
  void Flush();

  QPainter& painter_;
  const GlyphTable& glyphs_;
  const int cell_width_;
  std::vector<Run> runs_;  // one per font of the table, kept to reuse their memory
};

}  // namespace lunesk

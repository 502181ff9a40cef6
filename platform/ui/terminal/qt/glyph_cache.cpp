#include "platform/ui/terminal/qt/glyph_cache.h"

#include <QPainter>
#include <QTransform>
#include <cmath>

namespace lunesk {
namespace {

// Device pixels per unit of the painter's coordinates; 0 when it is not the
// same across and down, or the painter turns or shears.
qreal Scale(const QPainter& painter) {
  const QTransform t = painter.deviceTransform();
  if (t.type() > QTransform::TxScale || t.m11() != t.m22()) return 0;
  return t.m11();
}

}  // namespace

void GlyphCache::Update(const QPainter& painter, const PaintStyle& style) {
  table.Update(painter.font(), painter.device());
  const qreal ratio = Scale(painter);
  plain.Update(table, painter.font(), style.text, style.background, style, ratio);
  selected.Update(table, painter.font(), style.highlighted_text, style.highlight, style, ratio);
}

bool GlyphCache::CellsFit(const QPainter& painter) const {
  const QTransform t = painter.deviceTransform();
  return plain.Usable() && selected.Usable() && Scale(painter) == plain.PixelRatio() && t.dx() == std::round(t.dx()) &&
         t.dy() == std::round(t.dy());
}

}  // namespace lunesk

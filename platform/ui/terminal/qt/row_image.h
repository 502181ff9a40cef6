#pragma once
// One row of cells composed from ready-made glyph cells, to be drawn in one
// piece: the bytes before `selected_from` and from `selected_to` on in the
// plain cells, those between in the selected ones. A tab is empty cells to
// the next tab stop; nothing is composed past the row's width.
#include <QImage>
#include <cstddef>
#include <string_view>

#include "platform/ui/terminal/qt/glyph_images.h"

namespace lunesk {

class RowImage {
 public:
  // False, with nothing composed, when a glyph of the row reaches out of its
  // cell: such a row is drawn glyph by glyph.
  bool Compose(std::string_view bytes, std::size_t selected_from, std::size_t selected_to, int columns,
               const GlyphImages& plain, const GlyphImages& selected);

  const QImage& Image() const { return image_; }
  // The cells composed from the row's first column on.
  int Cells() const { return cells_; }

 private:
  QImage image_;  // kept from row to row, its memory reused
  int cells_ = 0;
};

}  // namespace lunesk

/*
 * Composes a row in two passes over its bytes: the first only looks for spilling glyphs, so that a
 * refusal leaves the image and the cell count as they were, and the second copies cells from left
 * to right.
 */
#include "platform/ui/terminal/qt/row_image.h"

#include <algorithm>
#include <cstdint>

#include "platform/ui/terminal/tab_stops.h"

namespace lunesk {

bool RowImage::Compose(std::string_view bytes, std::size_t selected_from, std::size_t selected_to, int columns,
                       const GlyphImages& plain, const GlyphImages& selected) {
  const std::uint64_t width = static_cast<std::uint64_t>(columns);
  for (std::size_t i = 0; i < bytes.size() && i < width; ++i) {
    const bool chosen = i >= selected_from && i < selected_to;
    if ((chosen ? selected : plain).Spills(static_cast<unsigned char>(bytes[i]))) return false;
  }
  const QSize size(columns * plain.CellWidth(), plain.CellHeight());
  if (image_.size() != size) image_ = QImage(size, GlyphImages::Format());
  image_.setDevicePixelRatio(plain.PixelRatio());
  uchar* const bits = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  std::uint64_t column = 0;
  for (std::size_t i = 0; i < bytes.size() && column < width; ++i) {
    const char c = bytes[i];
    const GlyphImages& cells = i >= selected_from && i < selected_to ? selected : plain;
    const int at = static_cast<int>(column);
    if (c == '\t') {
      // A tab near the edge is cut off: one cell short of the width it fills at most 1 cell, which
      // keeps the fill inside the image.
      column = std::min(ColumnAfter(c, column), width);
      cells.FillCells(bits, stride, at, static_cast<int>(column) - at);
    } else {
      cells.CopyCell(static_cast<unsigned char>(c), bits, stride, at);
      ++column;
    }
  }
  // The image is not cleared between rows, so pixels right of these cells may still show an
  // earlier row.
  cells_ = static_cast<int>(column);
  return true;
}

}  // namespace lunesk

/*
 * Prepares a picture of every byte's cell in one ink and paper colour, so that text can be painted
 * by copying pixels. Update redraws the pictures only when something in the key changes. Build
 * draws each byte through CellDrawer into a probe image, notes whether ink leaves the cell, and
 * keeps the middle cell. CopyCell and FillCells then write into a caller's pixel rows, without any
 * clipping.
 */
#include "platform/ui/terminal/qt/glyph_images.h"

#include <QPainter>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/ui/terminal/qt/cell_drawer.h"

namespace lunesk {

void GlyphImages::Update(const GlyphTable& table, const QFont& font, const QColor& ink, const QColor& paper,
                         const PaintStyle& cells, qreal pixel_ratio) {
  // The table's generation is part of the key, so a change in it redraws the cells even when font
  // and colours stay the same.
  const Key key{font,         ink.rgba(),  paper.rgba(),      cells.cell_width, cells.row_height,
                cells.ascent, pixel_ratio, table.Generation()};
  if (built_ && key == key_) return;
  key_ = key;
  built_ = true;
  // A fractional ratio puts cells on fractions of a pixel, where glyphs are
  // drawn differently from cell to cell; decorations run across cells; a
  // see-through background is not a plain copy.
  usable_ = pixel_ratio >= 1 && pixel_ratio == std::round(pixel_ratio) && paper.alpha() == 255 && !font.underline() &&
            !font.overline() && !font.strikeOut();
  // When unusable, the cells of an earlier build stay as they were, so callers must check Usable
  // first.
  if (usable_) Build(table);
}

void GlyphImages::Build(const GlyphTable& table) {
  const int ratio = static_cast<int>(key_.pixel_ratio);
  cell_width_ = key_.cell_width * ratio;
  cell_height_ = key_.row_height * ratio;
  // Cells are stacked in one column by byte value. With cells of 8 by 16 at ratio 2, each takes 16
  // by 32 pixels, and byte 65 starts at row 2080.
  cells_ = QImage(cell_width_, cell_height_ * 256, Format());
  // The glyph is drawn in the middle cell of three by three, so that ink
  // outside its cell shows.
  QImage probe(cell_width_ * 3, cell_height_ * 3, Format());
  probe.setDevicePixelRatio(ratio);
  for (int byte = 0; byte < 256; ++byte) {
    spills_[byte] = !DrawAlone(table, static_cast<unsigned char>(byte), probe);
    for (int y = 0; y < cell_height_; ++y) {
      std::memcpy(cells_.scanLine(byte * cell_height_ + y),
                  probe.constScanLine(cell_height_ + y) + qsizetype{cell_width_} * 4,
                  static_cast<std::size_t>(cell_width_) * 4);
    }
  }
}

// False when the glyph leaves ink outside its cell.
bool GlyphImages::DrawAlone(const GlyphTable& table, unsigned char byte, QImage& probe) {
  const QRgb paper = key_.paper;
  probe.fill(paper);
  {
    // The painter lives in its own block so that drawing has ended before the pixels are read.
    QPainter painter(&probe);
    painter.setFont(key_.font);
    painter.setPen(QColor::fromRgba(key_.ink));
    CellDrawer drawer(painter, table, key_.cell_width, 1);
    const char c = static_cast<char>(byte);
    // One cell right and one row down, in unscaled units, since the probe's pixel ratio does the
    // scaling.
    drawer.Draw(key_.cell_width, 0, key_.row_height + key_.ascent, std::string_view(&c, 1));
  }
  for (int y = 0; y < probe.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
    const bool middle_row = y >= cell_height_ && y < 2 * cell_height_;
    for (int x = 0; x < probe.width(); ++x) {
      const bool inside = middle_row && x >= cell_width_ && x < 2 * cell_width_;
      // Returning early is fine for Build, as the glyph is already fully drawn.
      if (!inside && line[x] != paper) return false;
    }
  }
  return true;
}

// Here row is the top pixel line of the target's row of cells, stride the bytes from one line to
// the next, and column counts cells.
void GlyphImages::CopyCell(unsigned char byte, uchar* row, qsizetype stride, int column) const {
  const qsizetype width = qsizetype{cell_width_} * 4;
  const uchar* from = cells_.constScanLine(byte * cell_height_);
  const qsizetype from_stride = cells_.bytesPerLine();
  uchar* to = row + column * width;
  for (int y = 0; y < cell_height_; ++y, from += from_stride, to += stride) {
    std::memcpy(to, from, static_cast<std::size_t>(width));
  }
}

void GlyphImages::FillCells(uchar* row, qsizetype stride, int column, int count) const {
  const QRgb paper = key_.paper;
  for (int y = 0; y < cell_height_; ++y) {
    QRgb* to = reinterpret_cast<QRgb*>(row + y * stride) + qsizetype{column} * cell_width_;
    std::fill(to, to + qsizetype{count} * cell_width_, paper);
  }
}

}  // namespace lunesk

#pragma once
// Every byte's glyph already blended onto the background in one colour pair,
// one cell each, so that painting a cell is a copy of its pixels instead of
// rasterising the glyph again. A glyph whose ink reaches out of its cell is
// marked instead: a copy would cut it off.
#include <QColor>
#include <QFont>
#include <QImage>
#include <array>

#include "platform/ui/terminal/qt/glyph_table.h"
#include "platform/ui/terminal/qt/paint_style.h"

namespace lunesk {

class GlyphImages {
 public:
  // Draws the glyphs again when anything that shapes them differs from last
  // time. The copies are exact only where cells start on whole device pixels
  // and glyphs are drawn alone; elsewhere Usable() is false.
  void Update(const GlyphTable& table, const QFont& font, const QColor& ink, const QColor& paper,
              const PaintStyle& cells, qreal pixel_ratio);

  bool Usable() const { return usable_; }
  bool Spills(unsigned char byte) const { return spills_[byte]; }
  // Cell widths and heights in device pixels.
  int CellWidth() const { return cell_width_; }
  int CellHeight() const { return cell_height_; }
  qreal PixelRatio() const { return key_.pixel_ratio; }
  // Writes byte's cell, or `count` empty cells, into a row image of the
  // format Format() from `column` on; `row` is its bits, `stride` its
  // bytes per line.
  void CopyCell(unsigned char byte, uchar* row, qsizetype stride, int column) const;
  void FillCells(uchar* row, qsizetype stride, int column, int count) const;
  static constexpr QImage::Format Format() { return QImage::Format_RGB32; }

 private:
  struct Key {
    QFont font;
    QRgb ink = 0;
    QRgb paper = 0;
    int cell_width = 0;
    int row_height = 0;
    int ascent = 0;
    qreal pixel_ratio = 0;
    int table_generation = 0;
    bool operator==(const Key&) const = default;
  };
  void Build(const GlyphTable& table);
  bool DrawAlone(const GlyphTable& table, unsigned char byte, QImage& probe);

  Key key_;
  bool built_ = false;
  bool usable_ = false;
  int cell_width_ = 0;
  int cell_height_ = 0;
  QImage cells_;  // the 256 cells one above the other, so that each cell's pixels lie together
  std::array<bool, 256> spills_{};
};

}  // namespace lunesk

/*
 * Draw sorts the bytes' glyphs into one run per font, and Flush then paints each run with a single
 * call. Bytes without a font index are painted at once as text, so they come before the runs.
 */
#include "platform/ui/terminal/cell_drawer.h"

#include <QGlyphRun>
#include <QString>

#include "platform/ui/terminal/terminal_glyphs.h"

namespace lunesk {

CellDrawer::CellDrawer(QPainter& painter, const GlyphTable& glyphs, int cell_width)
    : painter_(painter), glyphs_(glyphs), cell_width_(cell_width), runs_(glyphs.Fonts().size()) {}

void CellDrawer::Draw(int x, int baseline, std::string_view bytes) {
  for (const char c : bytes) {
    const unsigned char byte = static_cast<unsigned char>(c);
    const GlyphTable::Glyph& glyph = glyphs_.For(byte);
    if (glyph.font < 0) {
      painter_.drawText(x, baseline, QString(QChar(GlyphFor(byte))));
    } else {
      Run& run = runs_[static_cast<std::size_t>(glyph.font)];
      run.indexes.append(glyph.index);
      // Positions are the painter's own coordinates, which is why Flush draws at (0, 0). With x 10
      // and cells 8 wide, the third byte sits at 26.
      run.positions.append(QPointF(x, baseline));
    }
    x += cell_width_;
  }
  // Nothing is held over to the next call, which may come with another pen or font.
  Flush();
}

void CellDrawer::Flush() {
  const QFont& font = painter_.font();
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    Run& run = runs_[i];
    if (run.indexes.isEmpty()) continue;
    {
      QGlyphRun glyphs;
      glyphs.setRawFont(glyphs_.Fonts()[i]);
      glyphs.setGlyphIndexes(run.indexes);
      glyphs.setPositions(run.positions);
      // A raw font carries no line decorations, so they are taken from the painter's font.
      glyphs.setUnderline(font.underline());
      glyphs.setOverline(font.overline());
      glyphs.setStrikeOut(font.strikeOut());
      painter_.drawGlyphRun(QPointF(0, 0), glyphs);
    }  // the run let go of the lists, so clearing them keeps their memory
    run.indexes.clear();
    run.positions.clear();
  }
}

}  // namespace lunesk

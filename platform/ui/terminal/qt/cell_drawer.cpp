/*
 * Turns bytes into glyph positions on the grid and hands them to the painter in batches. Draw
 * sorts each byte's glyph into the run of its font, and Flush then paints each run that has glyphs
 * and empties it for the next call.
 */
#include "platform/ui/terminal/qt/cell_drawer.h"

#include <QGlyphRun>
#include <QString>

#include "platform/ui/terminal/tab_stops.h"
#include "platform/ui/terminal/terminal_glyphs.h"

namespace lunesk {

// runs_ gets its size here, so the table must not gain fonts while this drawer is in use.
CellDrawer::CellDrawer(QPainter& painter, const GlyphTable& glyphs, int cell_width, int columns)
    : painter_(painter),
      glyphs_(glyphs),
      cell_width_(cell_width),
      columns_(static_cast<std::uint64_t>(columns)),
      runs_(glyphs.Fonts().size()) {}

void CellDrawer::Draw(int left, std::uint64_t column, int baseline, std::string_view bytes) {
  for (const char c : bytes) {
    // Also keeps the cast to int below in range, as columns_ came from an int. A tab may jump past
    // the edge, and the next byte then stops here.
    if (column >= columns_) break;
    if (c == '\t') {
      column = ColumnAfter(c, column);
      continue;
    }
    const unsigned char byte = static_cast<unsigned char>(c);
    const int x = left + static_cast<int>(column) * cell_width_;
    const GlyphTable::Glyph& glyph = glyphs_.For(byte);
    if (glyph.font < 0) {
      painter_.drawText(x, baseline, QString(QChar(GlyphFor(byte))));
    } else {
      Run& run = runs_[static_cast<std::size_t>(glyph.font)];
      run.indexes.append(glyph.index);
      run.positions.append(QPointF(x, baseline));
    }
    ++column;
  }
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
      // A glyph run carries its own decoration flags, so they are copied from the painter's font.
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

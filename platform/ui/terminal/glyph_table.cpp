/*
 * Finds, for each of the 256 byte values, which font and glyph index draw it. Update compares the
 * font and vertical DPI with those of the last build and rebuilds the whole table when either
 * differs. Build lays out each byte's character alone, and FontSlot turns the resulting raw font
 * into an index into fonts_, so glyphs that share a font share a slot.
 */
#include "platform/ui/terminal/glyph_table.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QTextLayout>

#include "platform/ui/terminal/terminal_glyphs.h"

namespace lunesk {

void GlyphTable::Update(const QFont& font, const QPaintDevice& device) {
  if (built_ && font == font_ && device.logicalDpiY() == dpi_) return;
  Build(font, device);
}

void GlyphTable::Build(const QFont& font, const QPaintDevice& device) {
  font_ = font;
  dpi_ = device.logicalDpiY();
  built_ = true;
  fonts_.clear();
  // Laying each glyph out as text picks the same fallback font that drawing
  // it as text would, for glyphs the font itself lacks.
  for (int byte = 0; byte < 256; ++byte) {
    QTextLayout layout(QString(QChar(GlyphFor(static_cast<unsigned char>(byte)))), font,
                       const_cast<QPaintDevice*>(&device));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    Glyph& glyph = glyphs_[byte];
    glyph = Glyph{};
    // A character that does not lay out as exactly one glyph in one run keeps the default entry.
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1) continue;
    glyph.font = FontSlot(runs[0].rawFont());
    glyph.index = runs[0].glyphIndexes()[0];
  }
}

int GlyphTable::FontSlot(const QRawFont& raw) {
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    if (fonts_[i] == raw) return static_cast<int>(i);
  }
  fonts_.push_back(raw);
  return static_cast<int>(fonts_.size() - 1);
}

}  // namespace lunesk

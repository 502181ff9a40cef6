#include "platform/ui/terminal/qt/glyph_table.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QTextLayout>

#include "platform/ui/terminal/terminal_glyphs.h"

namespace lunesk {

void GlyphTable::Update(const QFont& font, QPaintDevice* device) {
  if (built_ && font == font_ && device->logicalDpiY() == dpi_) return;
  Build(font, device);
}

void GlyphTable::Build(const QFont& font, QPaintDevice* device) {
  font_ = font;
  dpi_ = device->logicalDpiY();
  built_ = true;
  ++generation_;
  fonts_.clear();
  for (int byte = 0; byte < 256; ++byte) {
    glyphs_[byte] = Resolve(GlyphFor(static_cast<unsigned char>(byte)), font, device);
  }
}

GlyphTable::Glyph GlyphTable::Resolve(char16_t code, const QFont& font, QPaintDevice* device) {
  // Text drawing never shows a soft hyphen inside a line, though laid out on
  // its own it would show as a hyphen; left to text drawing it stays blank.
  if (QChar(code).category() == QChar::Other_Format) return {};
  // Laid out as text, a glyph the font lacks comes from the same fallback
  // font that drawing it as text would use.
  QTextLayout layout(QString(QChar(code)), font, device);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1) return {};
  return {FontSlot(runs[0].rawFont()), runs[0].glyphIndexes()[0]};
}

int GlyphTable::FontSlot(const QRawFont& raw) {
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    if (fonts_[i] == raw) return static_cast<int>(i);
  }
  fonts_.push_back(raw);
  return static_cast<int>(fonts_.size() - 1);
}

}  // namespace lunesk

#pragma once
// The glyphs of the 256 byte values, looked up once per font, so that rows
// are drawn as glyph runs instead of being shaped as text on every paint.
#include <QFont>
#include <QRawFont>
#include <array>
#include <vector>

class QPaintDevice;

namespace lunesk {

class GlyphTable {
 public:
  struct Glyph {
    int font = -1;  // into Fonts(); -1 when the byte must be drawn as text
    quint32 index = 0;
  };

  // Looks the glyphs up again when the font or the device's resolution differs
  // from last time.
  void Update(const QFont& font, QPaintDevice* device);

  const Glyph& For(unsigned char byte) const { return glyphs_[byte]; }
  // The font itself and the fallback fonts that some glyphs come from.
  const std::vector<QRawFont>& Fonts() const { return fonts_; }
  // Changes whenever the glyphs are looked up again.
  int Generation() const { return generation_; }

 private:
  void Build(const QFont& font, QPaintDevice* device);
  Glyph Resolve(char16_t code, const QFont& font, QPaintDevice* device);
  int FontSlot(const QRawFont& raw);

  QFont font_;
  int dpi_ = 0;
  bool built_ = false;
  int generation_ = 0;
  std::array<Glyph, 256> glyphs_{};
  std::vector<QRawFont> fonts_;
};

}  // namespace lunesk

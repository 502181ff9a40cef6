#include "platform/ui/terminal/terminal_glyphs.h"

#include "platform/sys/ansi_code_page.h"

namespace lunesk {

char16_t GlyphFor(unsigned char byte) {
  if (byte < 0x20) return static_cast<char16_t>(0x2400 + byte);
  if (byte == 0x7F) return u'\u2421';
  const char32_t code = AnsiToUnicode(byte);
  // The few codes Windows-1252 leaves undefined have nothing to show.
  if (code >= 0x80 && code < 0xA0) return u'\uFFFD';
  return static_cast<char16_t>(code);
}

}  // namespace lunesk

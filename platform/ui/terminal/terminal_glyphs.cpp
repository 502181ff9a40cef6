#include "platform/ui/terminal/terminal_glyphs.h"

#include <QList>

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

QString BytesToUnicode(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char c : bytes) {
    out.append(QChar(static_cast<char16_t>(AnsiToUnicode(static_cast<unsigned char>(c)))));
  }
  return out;
}

std::string UnicodeToBytes(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (const char32_t code : text.toUcs4()) out.push_back(static_cast<char>(UnicodeToAnsi(code)));
  return out;
}

}  // namespace lunesk

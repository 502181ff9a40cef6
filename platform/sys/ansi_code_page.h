#pragma once
// The system's 8-bit character set: Windows-1252 on Linux, the system's
// ANSI code page on Windows. Text is held as bytes; these convert a byte to
// the character it shows and back.
#include <cstdint>

namespace lunesk {

// The Unicode code point a byte stands for. The five codes that Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of
// the same value, as Windows itself does. On Windows, a byte that is no
// character by itself in the code page (a lead byte) gives U+FFFD.
char32_t AnsiToUnicode(std::uint8_t byte);

// The byte for a code point, or '?' when the character set has none.
std::uint8_t UnicodeToAnsi(char32_t code_point);

}  // namespace lunesk

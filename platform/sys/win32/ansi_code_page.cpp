#include "platform/sys/ansi_code_page.h"

#include "platform/sys/win32/windows_api.h"

#include <array>

namespace lunesk {

namespace {

constexpr char32_t kNoCharacter = 0xFFFD;

// What each byte stands for in the system's ANSI code page, asked once. A
// byte that is no character by itself (a lead byte of a double-byte code
// page, a byte that code page leaves undefined) stands for U+FFFD.
std::array<char32_t, 256> MakeTable() {
  std::array<char32_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    const char in = static_cast<char>(byte);
    wchar_t out[2] = {};
    const int count = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &in, 1, out, 2);
    table[static_cast<std::size_t>(byte)] =
        count == 1 && (out[0] < 0xD800 || out[0] > 0xDFFF) ? static_cast<char32_t>(out[0]) : kNoCharacter;
  }
  return table;
}

const std::array<char32_t, 256>& Table() {
  static const std::array<char32_t, 256> table = MakeTable();
  return table;
}

}  // namespace

char32_t AnsiToUnicode(std::uint8_t byte) { return Table()[byte]; }

// Only a character that one byte stands for has a byte: no best-fit
// look-alikes, no double-byte characters.
std::uint8_t UnicodeToAnsi(char32_t code_point) {
  if (code_point == kNoCharacter) return '?';
  const std::array<char32_t, 256>& table = Table();
  for (std::size_t byte = 0; byte < table.size(); ++byte) {
    if (table[byte] == code_point) return static_cast<std::uint8_t>(byte);
  }
  return '?';
}

}  // namespace lunesk

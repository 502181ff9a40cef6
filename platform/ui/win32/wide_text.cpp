/*
 * Converts text one character at a time between the ANSI code page and UTF-16, for whole strings,
 * window texts and single typed units.
 */
#include "platform/ui/win32/wide_text.h"

#include <windows.h>

#include "platform/sys/ansi_code_page.h"
#include "platform/ui/typed_byte.h"

namespace lunesk {

std::wstring ToWide(std::string_view ansi) {
  std::wstring text;
  text.reserve(ansi.size());
  // Read as unsigned, a byte above 0x7F stays positive when it is looked up.
  for (unsigned char byte : ansi) text.push_back(static_cast<wchar_t>(AnsiToUnicode(byte)));
  return text;
}

std::string FromWide(std::wstring_view text) {
  std::string ansi;
  ansi.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto unit = static_cast<char32_t>(text[i]);
    // A character beyond 16 bits comes as a pair, and has no byte.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) ++i;
    // For a pair such as D83D DE00 the index has moved past the second half, so one '?' comes out,
    // not two.
    ansi.push_back(static_cast<char>(UnicodeToAnsi(unit)));
  }
  return ansi;
}

std::optional<unsigned char> TypedCharacter(wchar_t unit) {
  if (unit >= 0xD800 && unit <= 0xDBFF) return std::nullopt;
  if (unit >= 0xDC00 && unit <= 0xDFFF) return '?';
  return TypedByte(unit);
}

std::string WindowAnsiText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  // Cut to the count really copied, since the length asked for beforehand may be larger and has
  // room for the terminator.
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return FromWide(text);
}

void SetWindowAnsiText(HWND window, std::string_view ansi) { SetWindowTextW(window, ToWide(ansi).c_str()); }

}  // namespace lunesk

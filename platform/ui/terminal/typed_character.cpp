/*
 * Converts between UTF-16 and the system's ANSI code page: single characters strictly, yielding
 * nothing unless exactly one byte represents them, and whole strings leniently.
 */
#include "platform/ui/terminal/win32/typed_character.h"

#include "platform/sys/win32/windows_api.h"

namespace lunesk {

std::optional<unsigned char> AnsiByteOf(std::wstring_view character) {
  // The conversion calls fail on a length of 0, so empty input is answered before them here and
  // below.
  if (character.empty()) return std::nullopt;
  char bytes[8];
  BOOL defaulted = FALSE;
  // No best fit: a character the code page lacks is not sent as a look-alike.
  const int length = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, character.data(),
                                           static_cast<int>(character.size()), bytes, sizeof bytes, nullptr, &defaulted);
  // Length is 0 on failure and 2 for a double-byte character; `defaulted` marks a character
  // replaced by the default one.
  if (length != 1 || defaulted) return std::nullopt;
  return static_cast<unsigned char>(bytes[0]);
}

std::string AnsiFromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The first call only measures; the second fills a string of exactly that size, with no
  // terminating 0 counted.
  const int length = ::WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

std::wstring WideFromAnsi(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), length);
  return text;
}

}  // namespace lunesk

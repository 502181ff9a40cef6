#pragma once
// Characters as the keyboard and the clipboard give them (UTF-16) and as the
// terminal text holds them (bytes of the system's ANSI code page).
#include <optional>
#include <string>
#include <string_view>

namespace lunesk {

// The byte that stands for one character (a surrogate pair counts as one),
// or nothing when the code page has no byte of its own for it.
std::optional<unsigned char> AnsiByteOf(std::wstring_view character);

// Text to bytes, a character the code page lacks becoming its default
// character, as the system's own conversion does.
std::string AnsiFromWide(std::wstring_view text);
std::wstring WideFromAnsi(std::string_view bytes);

}  // namespace lunesk

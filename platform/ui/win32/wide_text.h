#pragma once
// Text crosses between the system (8-bit characters in the ANSI code page)
// and the window API (UTF-16) here, and only here: captions, control texts,
// message boxes, the terminal's clipboard, typing and screen readers.
#include <optional>
#include <string>
#include <string_view>

namespace lunesk {

std::wstring ToWide(std::string_view ansi);
// Characters outside the code page become '?', one per character.
std::string FromWide(std::wstring_view text);

// The 8-bit character for one typed UTF-16 unit (WM_CHAR), as TypedByte
// has it. Nothing for the first half of a character beyond 16 bits; its
// second half gives the '?' that such a character is.
std::optional<unsigned char> TypedCharacter(wchar_t unit);

// The text of a window, as 8-bit characters.
std::string WindowAnsiText(struct HWND__* window);
void SetWindowAnsiText(struct HWND__* window, std::string_view ansi);

}  // namespace lunesk

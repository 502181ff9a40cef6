#pragma once
// Text crosses between the system (8-bit characters in the ANSI code page)
// and the window API (UTF-16) here: captions, control texts, message boxes.
#include <string>
#include <string_view>

namespace lunesk {

std::wstring ToWide(std::string_view ansi);
// Characters outside the code page become '?', one per character.
std::string FromWide(std::wstring_view text);

// The text of a window, as 8-bit characters.
std::string WindowAnsiText(struct HWND__* window);
void SetWindowAnsiText(struct HWND__* window, std::string_view ansi);

}  // namespace lunesk

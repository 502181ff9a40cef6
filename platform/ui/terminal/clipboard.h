#pragma once
// The system clipboard, for the terminal's 8-bit text.
#include <optional>
#include <string>
#include <string_view>

struct HWND__;

namespace lunesk {

// Puts the bytes there both as they are (CF_TEXT) and as Unicode
// (CF_UNICODETEXT), so that every program reads the same characters.
// False when the clipboard could not be had.
bool CopyToClipboard(HWND__* owner, std::string_view bytes);
// The clipboard's text as bytes of the code page: its Unicode text where it
// has one, else its CF_TEXT; nothing when it holds no text.
std::optional<std::string> ClipboardText(HWND__* owner);

}  // namespace lunesk

#pragma once
// How stored bytes look on screen and how they travel to and from Unicode
// (clipboard, typed characters, screen readers). Bytes are Windows-1252.
#include <QString>
#include <string>
#include <string_view>

namespace lunesk {

// The character drawn for a byte inside a line: control codes become their
// control pictures so that they stay visible; 128-255 are Windows-1252.
char16_t GlyphFor(unsigned char byte);

QString BytesToUnicode(std::string_view bytes);
// Characters outside Windows-1252 become '?'.
std::string UnicodeToBytes(const QString& text);

}  // namespace lunesk

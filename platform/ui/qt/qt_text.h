#pragma once
// Text crosses between the system (8-bit characters in the ANSI code page)
// and Qt (Unicode) here, and only here: the controls, the terminal's
// clipboard, typing and screen readers all go through these two.
#include <QString>
#include <string>
#include <string_view>

namespace lunesk {

QString ToQString(std::string_view ansi);
// Characters outside the code page become '?', one per character.
std::string FromQString(const QString& text);

}  // namespace lunesk

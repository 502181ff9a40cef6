#pragma once
// A Qt key press as the character it types: one 8-bit character, as the
// system sees typed keys.
#include <optional>

class QKeyEvent;

namespace lunesk {

// The character a key press types, or nothing for keys that type none
// (arrows, Delete, function keys, Alt+letter, Tab).
std::optional<unsigned char> TranslateKey(const QKeyEvent& event);

}  // namespace lunesk

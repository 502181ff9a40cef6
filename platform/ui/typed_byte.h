#pragma once
// The one rule for a typed character on every platform and in every control:
// the byte of the system's 8-bit character set it stands for.
#include <optional>

#include "platform/sys/ansi_code_page.h"

namespace lunesk {

// Control codes (below 0x20, and DEL) are themselves; a character the code
// page lacks is '?', as every program working in the code page gets it. The
// C1 controls come from no keyboard as characters: nothing.
inline std::optional<unsigned char> TypedByte(char32_t code_point) {
  if (code_point < 0x20 || code_point == 0x7F) return static_cast<unsigned char>(code_point);
  if (code_point >= 0x80 && code_point < 0xA0) return std::nullopt;
  return UnicodeToAnsi(code_point);
}

}  // namespace lunesk

#pragma once
// The system's text-to-integer conversion: the whole text must be one
// decimal or hexadecimal number that fits in 32 bits.
#include <cstdint>
#include <string>

namespace lunesk {

// Leading spaces and tabs are skipped. Then either an optional "+" or "-"
// and decimal digits within the signed 32-bit range, or one of the prefixes
// "$", "x", "X", "0x", "0X" and hex digits of either case whose value fits in
// 32 bits (leading zeros are free), taken as signed ("$FFFFFFFF" is -1).
// Nothing may follow. Throws EConvertError "'<text>' is not a valid integer
// value" otherwise; the empty text is an error.
std::int32_t StrToInt(const std::string& text);

// As StrToInt, but reports failure instead of throwing; `out` is left alone
// on failure.
bool TryStrToInt(const std::string& text, std::int32_t& out);

}  // namespace lunesk

/*
 * Parses text into a signed 32-bit integer. ParseNumber skips leading blanks and picks hex or
 * decimal from the first characters, and a nullopt from either digit parser means failure.
 * TryStrToInt passes that on as false, and StrToInt turns it into EConvertError.
 */
#include "platform/sys/str_to_int.h"

#include <optional>
#include <string_view>

#include "platform/sys/exception.h"

namespace lunesk {

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Hex digits only, at most 32 significant bits.
std::optional<std::int32_t> ParseHexDigits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    int digit = HexDigitValue(c);
    // Tested before the shift: a value above 0x0FFFFFFF already uses the top four bits, which the
    // shift would push out. Leading zeros leave value at 0 and so never trip it.
    if (digit < 0 || value > 0x0FFFFFFFu) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return static_cast<std::int32_t>(value);
}

// Decimal digits only, the sign already taken off; within the signed range.
std::optional<std::int32_t> ParseDecimalDigits(std::string_view digits, bool negative) {
  if (digits.empty()) return std::nullopt;
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (char c : digits) {
    if (!IsDecimalDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after each digit, so value is at most 2147483648 before the next multiplication and
    // cannot overflow 64 bits.
    if (value > limit) return std::nullopt;
  }
  // Negated while still 64 bits wide, as 2147483648 has no positive int32_t form.
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<std::int32_t> ParseNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  char first = text.front();
  // A sign allows decimal only: "-0x10" fails at the 'x'.
  if (first == '+' || first == '-') {
    return ParseDecimalDigits(text.substr(1), first == '-');
  }
  if (first == '$' || first == 'x' || first == 'X') {
    return ParseHexDigits(text.substr(1));
  }
  if (text.size() >= 2 && first == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return ParseHexDigits(text.substr(2));
  }
  return ParseDecimalDigits(text, false);
}

}  // namespace

bool TryStrToInt(const std::string& text, std::int32_t& out) {
  std::optional<std::int32_t> value = ParseNumber(text);
  if (!value) return false;
  out = *value;
  return true;
}

std::int32_t StrToInt(const std::string& text) {
  std::int32_t value = 0;
  if (!TryStrToInt(text, value)) {
    throw EConvertError("'" + text + "' is not a valid integer value", text);
  }
  return value;
}

}  // namespace lunesk

#pragma once
// The text-to-integer rules written out plainly, digit strings compared as
// strings rather than accumulated, to check the conversion against.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lunesk::fuzz {

inline bool AllOf(std::string_view text, std::string_view allowed) {
  return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

inline std::string_view WithoutLeadingZeros(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view("0") : digits.substr(first);
}

// Same-length digit strings compare as numbers when compared as text.
inline bool DecimalAtMost(std::string_view digits, std::string_view limit) {
  digits = WithoutLeadingZeros(digits);
  return digits.size() < limit.size() || (digits.size() == limit.size() && digits <= limit);
}

inline std::optional<std::int32_t> ReferenceStrToInt(std::string_view text) {
  while (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.remove_prefix(1);
  std::string_view hex;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    hex = text.substr(2);
  } else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    hex = text.substr(1);
  } else {
    const bool negative = text.starts_with('-');
    const std::string_view digits = negative || text.starts_with('+') ? text.substr(1) : text;
    if (!AllOf(digits, "0123456789")) return std::nullopt;
    if (!DecimalAtMost(digits, negative ? "2147483648" : "2147483647")) return std::nullopt;
    const std::int64_t magnitude = std::stoll(std::string(WithoutLeadingZeros(digits)));
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  }
  if (!AllOf(hex, "0123456789abcdefABCDEF")) return std::nullopt;
  const std::string_view significant = WithoutLeadingZeros(hex);
  if (significant.size() > 8) return std::nullopt;
  const std::uint32_t bits = static_cast<std::uint32_t>(std::stoul(std::string(significant), nullptr, 16));
  return static_cast<std::int32_t>(bits);
}

// Messages travel as C strings, as the system's own do: a NUL in the text
// ends the message there.
inline std::string ConvertErrorMessage(const std::string& text) {
  const std::string message = "'" + text + "' is not a valid integer value";
  return message.substr(0, message.find('\0'));
}

}  // namespace lunesk::fuzz

// The hex box's text as the "->" button converts it: "$" and the text. Any
// text that is one to eight significant hex digits (leading zeros free)
// gives the byte of its last two digits; anything else is the conversion
// error quoting "$" and the text, so nothing is sent.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "fuzz/int_rules.h"
#include "platform/sys/exception.h"
#include "platform/sys/str_to_int.h"

namespace lunesk {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";

bool IsByteEntry(std::string_view text) {
  return fuzz::AllOf(text, kHexDigits) && fuzz::WithoutLeadingZeros(text).size() <= 8;
}

unsigned LastTwoDigits(std::string_view text) {
  const std::string tail(text.substr(text.size() >= 2 ? text.size() - 2 : 0));
  return static_cast<unsigned>(std::stoul(tail, nullptr, 16));
}

}  // namespace

}  // namespace lunesk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lunesk;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.empty()) return 0;  // an empty box sends nothing and converts nothing
  const std::string entry = "$" + text;
  try {
    const unsigned byte = static_cast<unsigned char>(StrToInt(entry) & 0xFF);
    fuzz::Check(IsByteEntry(text), "accepted '" + entry + "'");
    fuzz::Check(byte == LastTwoDigits(text), "wrong byte for '" + entry + "'");
  } catch (const EConvertError& error) {
    fuzz::Check(!IsByteEntry(text), "refused '" + entry + "'");
    fuzz::Check(error.Message() == fuzz::ConvertErrorMessage(entry), "message " + error.Message());
  }
  return 0;
}

// The text-to-integer conversion on any text: it returns what the rules
// give, or throws the conversion error quoting the text, and the throwing
// and non-throwing forms agree.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/check.h"
#include "fuzz/int_rules.h"
#include "platform/sys/exception.h"
#include "platform/sys/str_to_int.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lunesk;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> expected = fuzz::ReferenceStrToInt(text);

  std::int32_t tried = 12345;
  const bool ok = TryStrToInt(text, tried);
  fuzz::Check(ok == expected.has_value(), "TryStrToInt success for '" + text + "'");
  if (ok) fuzz::Check(tried == *expected, "TryStrToInt value for '" + text + "'");
  if (!ok) fuzz::Check(tried == 12345, "TryStrToInt changed its output on failure");

  try {
    const std::int32_t value = StrToInt(text);
    fuzz::Check(expected && value == *expected, "StrToInt value for '" + text + "'");
  } catch (const EConvertError& error) {
    fuzz::Check(!expected, "StrToInt threw for '" + text + "'");
    fuzz::Check(error.Message() == fuzz::ConvertErrorMessage(text), "message " + error.Message());
  }
  return 0;
}

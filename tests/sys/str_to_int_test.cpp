/*
 * Checks the conversion of text to a 32-bit integer through both entry points. One table of texts
 * drives TryStrToInt and StrToInt together, so the two must agree on what is accepted. Where a row
 * has no value, the first must return false and the second throw EConvertError. A second test pins
 * the wording of that error.
 */
#include "platform/sys/str_to_int.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/sys/exception.h"

namespace lunesk {

namespace {

struct Conversion {
  const char* text;
  std::optional<std::int32_t> value;  // nullopt: a conversion error
};

// Decimal must fit a signed 32-bit integer, but hex after $, x or 0x may fill all 32 bits and
// wraps to negative: $7FFFFFFF is the maximum, $80000000 is INT32_MIN, $FFFFFFFF is -1, $100000000
// fails. Leading zeros don't count towards the limit. Blanks may lead but not trail, and a sign
// goes with decimal only.
const Conversion kConversions[] = {
    {"0", 0},
    {"12", 12},
    {" 12", 12},
    {"   \t7", 7},
    {"+5", 5},
    {"-5", -5},
    {"-0", 0},
    {"007", 7},
    {"2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999", std::nullopt},
    {"00000000000000000000042", 42},
    {"$0", 0},
    {"$ff", 255},
    {"$Ff", 255},
    {"$7FFFFFFF", 2147483647},
    {"$80000000", INT32_MIN},
    {"$FFFFFFFF", -1},
    {"$100000000", std::nullopt},
    {"$000000001", 1},
    {"$0000000FFFFFFFF", -1},
    {"0x1f", 31},
    {"0X1F", 31},
    {"x1f", 31},
    {"X1F", 31},
    {" $10", 16},
    {"-$1", std::nullopt},
    {"+$1", std::nullopt},
    {"-0x1", std::nullopt},
    {"+x1", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"x", std::nullopt},
    {"$$1", std::nullopt},
    {"$G1", std::nullopt},
    {"$1G", std::nullopt},
    {"", std::nullopt},
    {" ", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"+-1", std::nullopt},
    {"12 ", std::nullopt},
    {"1 2", std::nullopt},
    {"1a", std::nullopt},
    {"a1", std::nullopt},
    {"1.0", std::nullopt},
    {"1e3", std::nullopt},
    {"0b1", std::nullopt},
    {"$ 1", std::nullopt},
    {"- 1", std::nullopt},
    {"12\n", std::nullopt},
};

TEST(StrToInt, ConvertsOrRejectsEachText) {
  for (const Conversion& c : kConversions) {
    SCOPED_TRACE(std::string("text: '") + c.text + "'");
    // No row expects 777, so a write to the output on failure shows.
    std::int32_t out = 777;
    EXPECT_EQ(TryStrToInt(c.text, out), c.value.has_value());
    if (c.value) {
      EXPECT_EQ(out, *c.value);
      EXPECT_EQ(StrToInt(c.text), *c.value);
    } else {
      EXPECT_EQ(out, 777) << "a failed conversion must leave the output alone";
      EXPECT_THROW(StrToInt(c.text), EConvertError);
    }
  }
}

TEST(StrToInt, ErrorMessageQuotesTheTextAsGiven) {
  // The blanks around 12 must survive into the message, and a lone quote is not doubled.
  const char* texts[] = {"$G1", "", " 12 ", "-$1", "'"};
  for (const char* text : texts) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + text + "' is not a valid integer value");
    }
  }
}

}  // namespace

}  // namespace lunesk

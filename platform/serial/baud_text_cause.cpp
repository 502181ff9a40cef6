/*
 * Turns a failed baud conversion into advice, sorting the text as blank, whole number or anything
 * else.
 */
#include "platform/serial/baud_text_cause.h"

namespace lunesk {

namespace {

bool IsWholeNumber(const std::string& text) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // No digits left: i is npos for blank text, the end for a lone sign.
  if (i >= text.size()) return false;
  return text.find_first_not_of("0123456789", i) == std::string::npos;
}

}  // namespace

std::string BaudTextCause(const EConvertError& error, const std::string& baud_box) {
  const std::string& text = error.Text();
  if (text.find_first_not_of(" \t") == std::string::npos)
    return "The " + baud_box + " is empty; type a rate such as 9600.";
  // Conversion already failed, so well-formed digits such as 99999999999 point to range.
  if (IsWholeNumber(text)) return "The baud rate \"" + text + "\" is out of range; type a rate such as 115200.";
  return "The baud rate \"" + text + "\" is not a number; type digits only, such as 9600.";
}

}  // namespace lunesk

#pragma once
// The error classes the system raises and catches. Every failure is an
// exception carrying the message the user will see.
#include <stdexcept>
#include <string>
#include <utility>

namespace lunesk {

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  std::string Message() const { return what(); }
};

// Text that is not a number where a number is needed.
class EConvertError : public Exception {
 public:
  explicit EConvertError(const std::string& message, std::string text = "")
      : Exception(message), text_(std::move(text)) {}
  // The text that was to be converted.
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// A settings file that cannot be written.
class EIniFileException : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace lunesk

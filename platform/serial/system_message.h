#pragma once
// The system's own words for its error codes, and the code it gives a
// setting it cannot take: errno and strerror on POSIX, GetLastError codes
// and FormatMessage on Windows.
#include <string>

namespace lunesk {

// The text for `code`, without a line end: "Input/output error",
// "Access is denied.".
std::string SystemMessage(int code);

// EINVAL on POSIX, ERROR_INVALID_PARAMETER on Windows.
extern const int kInvalidSettingCode;

}  // namespace lunesk

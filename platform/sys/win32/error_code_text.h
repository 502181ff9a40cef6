#pragma once
// The system's words for an error code, for every layer on Windows: the
// serial port's faults, windows the system could not make, files that could
// not be saved.
#include <string>

namespace lunesk {

// The text FormatMessage has for `code` (as GetLastError gives it), in the
// ANSI code page like all the program's text, without the line break it ends
// in; "Unknown error <code>" where the system has none.
std::string ErrorCodeText(unsigned long code);

}  // namespace lunesk

#pragma once
// Messages of the form "<text> (<code>), <system text>" that the component
// raises for failed system calls.
#include <string>

#include "platform/serial/va_comm_types.h"

namespace lunesk {

// "<what> (<code>), <SystemMessage(code)>", e.g. "Read error (5), Input/output error".
std::string SystemErrorText(const std::string& what, int code);

[[noreturn]] void RaiseSystemError(const std::string& what, int code);

// "Error writing dcb (<code>), <system text>", carrying the refused setting
// (e.g. "7 data bits"; "" when the failing call does not say).
[[noreturn]] void RaiseLineRefused(int code, const std::string& setting);

}  // namespace lunesk

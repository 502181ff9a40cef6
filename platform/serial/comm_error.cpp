/*
 * Builds one message form for failed system calls and throws it in an EVaCommError whose fault
 * also carries the bare code.
 */
#include "platform/serial/comm_error.h"

#include "platform/serial/system_message.h"

namespace lunesk {

std::string SystemErrorText(const std::string& what, int code) {
  return what + " (" + std::to_string(code) + "), " + SystemMessage(code);
}

void RaiseSystemError(const std::string& what, int code) {
  // Kind Other makes CommFailure fall back to error.what() instead of working out a cause.
  throw EVaCommError(SystemErrorText(what, code), {CommFaultKind::Other, code, "", "", "", {}});
}

void RaiseLineRefused(int code, const std::string& setting) {
  throw EVaCommError(SystemErrorText("Error writing dcb", code),
                     {CommFaultKind::LineRefused, code, "", "", setting, {}});
}

}  // namespace lunesk

/*
 * Builds errors that pair a message with a CommFault, and gives the standard rates in bits per
 * second. A raiser leaves blank what it does not know; TVaComm::Open calls Locate to fill in the
 * port and device.
 */
#include "platform/serial/va_comm_types.h"

#include "platform/serial/device.h"

namespace lunesk {

int StandardRate(TVaBaudrate rate) {
  static const int kRates[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                               19200, 38400, 56000, 57600, 115200, 128000, 256000};
  // The table follows the enum's order: br9600 is 6, and kRates[6] is 9600. brUser would index one
  // past the end.
  return rate < brUser ? kRates[rate] : 0;
}

void EVaCommError::Locate(const std::string& port, const std::string& device) {
  // Facts the raiser gave are kept, and the message text stays as it was.
  if (fault_.port.empty()) fault_.port = port;
  if (fault_.device.empty()) fault_.device = device;
}

std::string SystemErrorText(const std::string& what, int code) {
  return what + " (" + std::to_string(code) + "), " + SystemMessage(code);
}

void RaiseSystemError(const std::string& what, int code) {
  throw EVaCommError(SystemErrorText(what, code), {CommFaultKind::Other, code, "", "", "", {}});
}

void RaiseLineRefused(int code, const std::string& setting) {
  throw EVaCommError(SystemErrorText("Error writing dcb", code),
                     {CommFaultKind::LineRefused, code, "", "", setting, {}});
}

void RaiseCannotOpen(const std::string& port, int code, std::vector<PortHolder> holders) {
  throw EVaCommError(
      "Can't open specified device " + port + " (Error " + std::to_string(code) + ", " + SystemMessage(code) + ")",
      {CommFaultKind::CannotOpen, code, port, "", "", std::move(holders)});
}

void RaiseNoDevice(const std::string& port, int code) {
  throw EVaCommError("Specified device not found (" + port + ").", {CommFaultKind::NoDevice, code, port, "", "", {}});
}

}  // namespace lunesk

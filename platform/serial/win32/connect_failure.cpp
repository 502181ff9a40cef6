// Why connecting failed, on Windows: the port, the system's reason, and for
// the common causes what to do about it.
#include "platform/serial/connect_failure.h"

#include <windows.h>

#include <vector>

#include "platform/serial/baud_text_cause.h"
#include "platform/serial/system_message.h"
#include "platform/serial/va_comm_types.h"

namespace {

// The system's text without its closing full stop, in brackets.
std::string Reason(int code) {
  if (!code) return "";
  std::string text = SystemMessage(code);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return " (" + text + ")";
}

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
  return text;
}

std::string NoDevice(const CommFault& f, const PortSurroundings& around) {
  const std::vector<std::string> ports = around.SerialDevices();
  const std::string first = f.port + " does not exist on this computer" + Reason(f.code) + ".\n";
  if (ports.empty()) return first + "No serial port is present; connect the device, then connect again.";
  return first + "Serial ports here: " + Listed(ports) + ". Choose one of them in the Port box.";
}

bool MeansInUse(int code) { return code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION; }

std::string CannotOpen(const CommFault& f) {
  if (MeansInUse(f.code)) {
    return f.port + " is in use" + Reason(f.code) +
           ".\nAnother program holds it. Close the port there, then connect again.";
  }
  return f.port + " could not be opened" + Reason(f.code) + ".";
}

std::string LineRefused(const CommFault& f) {
  const std::string what = f.refused.empty() ? "refused the line settings" : "cannot take " + f.refused;
  return f.port + " " + what + Reason(f.code) + ".\nChoose a setting the device supports, then connect again.";
}

std::string CommFailure(const EVaCommError& error, const PortSurroundings& around) {
  const CommFault& f = error.Fault();
  switch (f.kind) {
    case CommFaultKind::NoDevice:
      return NoDevice(f, around);
    case CommFaultKind::CannotOpen:
      return CannotOpen(f);
    case CommFaultKind::LineRefused:
      return LineRefused(f);
    default:
      return error.what();
  }
}

}  // namespace

std::string ConnectFailureCause(const std::exception& error, const PortSurroundings& around) {
  try {
    if (const auto* comm = dynamic_cast<const EVaCommError*>(&error)) return CommFailure(*comm, around);
    if (const auto* convert = dynamic_cast<const EConvertError*>(&error)) return BaudTextCause(*convert);
    return error.what();
  } catch (const std::exception&) {
    return error.what();  // a look-up that failed leaves the bare message
  }
}

std::string ConnectFailureCause(const std::exception& error) {
  return ConnectFailureCause(error, SystemSurroundings());
}

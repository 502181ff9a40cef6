// What the faults mean on Windows: the port, the system's reason, and for
// the common causes what to do about it.
#include "platform/serial/fault_causes.h"

#include <windows.h>

#include <vector>

#include "platform/serial/device.h"
#include "platform/serial/va_comm_types.h"

namespace lunesk {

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

}  // namespace

std::string NoDeviceCause(const CommFault& f, const PortSurroundings& around, const std::string& port_box) {
  const std::vector<std::string> ports = around.SerialDevices();
  const std::string first = f.port + " does not exist on this computer" + Reason(f.code) + ".\n";
  if (ports.empty()) return first + "No serial port is present; connect the device, then connect again.";
  return first + "Serial ports here: " + Listed(ports) + ". Choose one of them in the " + port_box + ".";
}

std::string CannotOpenCause(const CommFault& f, const PortSurroundings&) {
  if (f.code == ERROR_SHARING_VIOLATION) {
    return f.port + " is in use" + Reason(f.code) +
           ".\nAnother program holds it. Close the port there, then connect again.";
  }
  // The same code comes for a port another program holds and for one this
  // user may not open; usually the first, but the system cannot tell.
  if (f.code == ERROR_ACCESS_DENIED) {
    return f.port + " is in use by another program, or not permitted" + Reason(f.code) +
           ".\nClose the port in any other program, then connect again; if none holds it, ask the administrator "
           "for access.";
  }
  return f.port + " could not be opened" + Reason(f.code) + ".";
}

std::string LineRefusedCause(const CommFault& f) {
  const std::string what = f.refused.empty() ? "refused the line settings" : "cannot take " + f.refused;
  return f.port + " " + what + Reason(f.code) + ".\nChoose a setting the device supports, then connect again.";
}

}  // namespace lunesk

#pragma once
// What went wrong in a port operation, carried by the component's errors
// beside their message, so that the cause can be put into words later.
#include <string>
#include <vector>

#include "platform/serial/port_holder.h"

namespace lunesk {

enum class CommFaultKind {
  Other,        // nothing more to say than the message
  NoDevice,     // the port name leads to no device
  CannotOpen,   // the device is there but could not be had; `code` says why
  LineRefused,  // the device or the line rules refused a setting
};

struct CommFault {
  CommFaultKind kind = CommFaultKind::Other;
  int code = 0;                     // errno of the failing call; 0 when none
  std::string port;                 // "COM3"
  std::string device;               // where the port name led, "/dev/ttyUSB0"; "" when nowhere
  std::string refused;              // the setting refused, "7 data bits"; "" when not known
  std::vector<PortHolder> holders;  // who held the device, when the open found out
};

}  // namespace lunesk

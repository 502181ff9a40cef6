#pragma once
// What each of the component's faults means on this platform, for a user to
// act on: each platform words its own (connect_failure.cpp in posix/ and
// win32/), and the shared ConnectFailureCause picks by the fault's kind.
#include <string>

#include "platform/serial/va_comm_types.h"
#include "platform/serial/port_surroundings.h"

namespace lunesk {

// The port leads to no device; `port_box` names the box the port is picked in.
std::string NoDeviceCause(const CommFault& f, const PortSurroundings& around, const std::string& port_box);
// The device is there but could not be opened.
std::string CannotOpenCause(const CommFault& f, const PortSurroundings& around);
// The device refused a line setting.
std::string LineRefusedCause(const CommFault& f);

}  // namespace lunesk

#pragma once
// What the user is told when the device of an open port goes away (an
// adapter pulled out), the same on every platform: which port and device,
// then what happens next. The port component shows it (TVaComm::DisconnectNotice).
#include <string>

namespace lunesk {

// "COM3 (/dev/ttyUSB0) was disconnected." on a line of its own, as it has
// always read, followed by how the port comes back and how to stop that.
// Where the port's name is all there is to say of its device (`device`
// empty, as on Windows), "COM3 was disconnected.".
std::string DisconnectedNotice(const std::string& port_name, const std::string& device);

}  // namespace lunesk

#pragma once
// The serial devices present under a /dev and /sys tree.
#include <string>
#include <vector>

namespace lunesk {

// The names under <root>/dev/serial/by-id (sorted), then <root>/dev/ttyUSBn,
// ttyACMn and the ttySn the kernel reports a UART for, each in number order;
// all given as seen from /, e.g. "/dev/ttyUSB0".
std::vector<std::string> ListSerialDevices(const std::string& root);

}  // namespace lunesk

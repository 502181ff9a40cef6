#include "platform/serial/port_surroundings.h"

#include <cstdlib>

#include "platform/serial/device_access.h"
#include "platform/serial/device_lookup.h"
#include "platform/serial/port_holders.h"
#include "platform/serial/serial_device_list.h"

namespace lunesk {

std::vector<std::string> SystemSurroundings::SerialDevices() const { return ListSerialDevices(root_); }

std::optional<DeviceAccess> SystemSurroundings::Access(const std::string& device) const {
  return LookUpDeviceAccess(root_ + device);
}

std::vector<PortHolder> SystemSurroundings::Holders(const std::string& device) const {
  return FindPortHolders(root_, device);
}

std::string SystemSurroundings::LinkFolder() const { return PortLinkFolder(); }

std::string SystemSurroundings::Home() const {
  const char* home = std::getenv("HOME");
  return home ? home : "";
}

}  // namespace lunesk

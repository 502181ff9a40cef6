#pragma once
// Who may use a device: its group, and where the running user stands in it.
#include <optional>
#include <string>

#include "platform/serial/port_surroundings.h"

namespace lunesk {

// nullopt when `path` cannot be looked at.
std::optional<DeviceAccess> LookUpDeviceAccess(const std::string& path);

}  // namespace lunesk

#pragma once
// Advice where port names lead through links: which device to link and the
// command that does it, and what stands between the user and a device.
#include <optional>
#include <string>
#include <vector>

#include "platform/serial/port_surroundings.h"

namespace lunesk {

// The devices present, and how to link one as `f.port`.
std::string DevicesToLink(const CommFault& f, const PortSurroundings& around);
// What to do about a device this user may not open; "" when it cannot be looked at.
std::string AccessAdvice(const std::optional<DeviceAccess>& a);
// "minicom (pid 12), pid 40".
std::string HolderList(const std::vector<PortHolder>& holders);

}  // namespace lunesk

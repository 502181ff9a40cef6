#pragma once
// Where a port name such as "COM3" lives on this machine.
#include <optional>
#include <string>

namespace lunesk {

// The folder of user-made port links: $XDG_CONFIG_HOME/lunesk/ports, or
// ~/.config/lunesk/ports when XDG_CONFIG_HOME is unset or not absolute.
std::string PortLinkFolder();

// "COMn" (any case, n >= 1) as the link "comn" in PortLinkFolder() when one
// exists, else as /dev/ttyS<n-1>. Anything else names no device: nullopt.
// Whether the path exists is for the open to find out.
std::optional<std::string> DevicePathFor(const std::string& port_name);

// The same lookup with the folders given, for tests.
std::optional<std::string> DevicePathFor(const std::string& port_name, const std::string& link_folder,
                                         const std::string& dev_folder);

// What "COMn" is without a link: <dev_folder>/ttyS<n-1>; nullopt for a name
// of another shape.
std::optional<std::string> DefaultDevicePath(const std::string& port_name, const std::string& dev_folder = "/dev");

// The device `path` stands for, as messages show it: where its links lead in
// the end, or, for a link that leads nowhere, the path it names.
std::string ShownDevicePath(const std::string& path);

}  // namespace lunesk

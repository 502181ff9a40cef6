/*
 * Turns a port name into a device path by building strings and looking at the link, without
 * opening the device. The number in the name picks a link in the user's folder first and a ttyS
 * node otherwise. ShownDevicePath goes on from such a path to what it leads to.
 */
#include "platform/serial/posix/device_lookup.h"

#include "platform/serial/device.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace lunesk {

namespace {

bool IsLink(const std::string& path) {
  struct stat st;
  // lstat examines the link itself, so a link whose target is unplugged still counts and does not
  // fall back to ttyS.
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::string PortLinkFolder() {
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty() || config[0] != '/') config = Env("HOME") + "/.config";
  return config + "/lunesk/ports";
}

std::optional<std::string> DevicePathFor(const std::string& port_name) {
  return DevicePathFor(port_name, PortLinkFolder(), "/dev");
}

std::optional<std::string> DevicePathFor(const std::string& port_name, const std::string& link_folder,
                                         const std::string& dev_folder) {
  const unsigned n = PortNumber(port_name);
  if (n == 0) return std::nullopt;
  const std::string link = link_folder + "/com" + std::to_string(n);
  if (IsLink(link)) return link;
  return DefaultDevicePath(port_name, dev_folder);
}

std::optional<std::string> DefaultDevicePath(const std::string& port_name, const std::string& dev_folder) {
  const unsigned n = PortNumber(port_name);
  // Also keeps n - 1 from wrapping below zero; "COM3" gives ttyS2.
  if (n == 0) return std::nullopt;
  return dev_folder + "/ttyS" + std::to_string(n - 1);
}

std::string ShownDevicePath(const std::string& path) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved)) return resolved;
  char target[PATH_MAX];
  // Reached when realpath fails, as for a dangling link. readlink writes no terminator, so n marks
  // the end.
  const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
  if (n <= 0) return path;
  const std::string named(target, static_cast<size_t>(n));
  if (named[0] == '/') return named;
  return path.substr(0, path.rfind('/') + 1) + named;  // relative to the link's folder
}

}  // namespace lunesk

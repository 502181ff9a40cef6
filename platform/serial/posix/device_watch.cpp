#include "platform/serial/device_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>

#include "platform/serial/device_lookup.h"

namespace lunesk {

namespace fs = std::filesystem;

namespace {

// A node or link made, moved in, or given new permissions (udev sets them
// just after the node appears).
constexpr uint32_t kAppearing = IN_CREATE | IN_MOVED_TO | IN_ATTRIB;

// The folder that `path` leads into: a link's own target folder (one step,
// as a by-id link names its device), else the folder `path` lies in.
std::string DeviceFolderOf(const std::string& path) {
  std::error_code ec;
  fs::path target = fs::read_symlink(path, ec);
  if (ec) return fs::path(path).parent_path().string();
  if (target.is_relative()) target = fs::path(path).parent_path() / target;
  return target.parent_path().string();
}

}  // namespace

DeviceWatch::DeviceWatch(std::string link_folder, std::string port_name)
    : link_folder_(std::move(link_folder)), port_name_(std::move(port_name)) {}

DeviceWatch::~DeviceWatch() { Disarm(); }

void DeviceWatch::Disarm() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  retry_ms_ = 1000;
}

void DeviceWatch::Arm() {
  Disarm();
  fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (fd_ < 0) return;
  const std::optional<std::string> path = DevicePathFor(port_name_, link_folder_, "/dev");
  const std::string device_folder = path ? DeviceFolderOf(*path) : "/dev";
  const bool links = inotify_add_watch(fd_, link_folder_.c_str(), kAppearing) >= 0;
  const bool devices = inotify_add_watch(fd_, device_folder.c_str(), kAppearing) >= 0;
  retry_ms_ = links && devices ? -1 : 1000;
}

}  // namespace lunesk

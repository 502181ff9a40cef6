// Waiting for a device that went away to come back under its port name, as
// a re-plugged adapter does: its link in the port-link folder is made or
// re-pointed, or its device node appears again. The two folders involved
// are watched with inotify, so waiting costs nothing while nothing changes;
// where a folder cannot be watched (it is missing, as some device folders
// are while their device is away) the thread looks again once a second.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/serial/device.h"
#include "platform/serial/posix/device_lookup.h"

namespace lunesk {

namespace fs = std::filesystem;

namespace {

// A node or link made, moved in, or given new permissions (udev sets them
// just after the node appears).
constexpr uint32_t kAppearing = IN_CREATE | IN_MOVED_TO | IN_ATTRIB;
constexpr int kRetryMs = 1000;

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

struct ReturnWatch::Parts {
  std::string link_folder, port_name;
  const PortSignals& signals;
  int fd = -1;
  int retry_ms = kRetryMs;

  void Disarm() {
    if (fd >= 0) close(fd);
    fd = -1;
    retry_ms = kRetryMs;
  }
};

ReturnWatch::ReturnWatch(const DeviceSetup& setup, const PortSignals& signals)
    : parts_(new Parts{setup.link_folder, setup.port_name, signals}) {}

ReturnWatch::~ReturnWatch() { parts_->Disarm(); }

void ReturnWatch::Arm() {
  Parts& p = *parts_;
  p.Disarm();
  p.fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (p.fd < 0) return;
  const std::optional<std::string> path = DevicePathFor(p.port_name, p.link_folder, "/dev");
  const std::string device_folder = path ? DeviceFolderOf(*path) : "/dev";
  const bool links = inotify_add_watch(p.fd, p.link_folder.c_str(), kAppearing) >= 0;
  const bool devices = inotify_add_watch(p.fd, device_folder.c_str(), kAppearing) >= 0;
  p.retry_ms = links && devices ? -1 : kRetryMs;
}

void ReturnWatch::LookAgainSoon() { parts_->retry_ms = kRetryMs; }

Waited ReturnWatch::Wait() {
  const Parts& p = *parts_;
  pollfd fds[3] = {{static_cast<int>(p.signals.StopHandle()), POLLIN, 0},
                   {static_cast<int>(p.signals.WakeHandle()), POLLIN, 0},
                   {p.fd, POLLIN, 0}};
  int n;
  while ((n = poll(fds, 3, p.retry_ms)) < 0) {
    if (errno != EINTR) return Waited::Timeout;
  }
  if (fds[0].revents) return Waited::Stop;
  if (fds[1].revents) {
    uint64_t count;
    while (read(fds[1].fd, &count, sizeof count) < 0 && errno == EINTR) {
    }
    return Waited::Wake;
  }
  return fds[2].revents ? Waited::Input : Waited::Timeout;
}

}  // namespace lunesk

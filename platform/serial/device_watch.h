#pragma once
// Waiting for a device that went away to come back under its port name, as
// a re-plugged adapter does: its link in the port-link folder is made or
// re-pointed, or its device node appears again. The two folders involved
// are watched with inotify, so waiting costs nothing while nothing changes;
// where a folder cannot be watched (it is missing, as some device folders
// are while their device is away) the caller looks again once a second.
#include <string>

namespace lunesk {

class DeviceWatch {
 public:
  DeviceWatch(std::string link_folder, std::string port_name);
  ~DeviceWatch();
  DeviceWatch(const DeviceWatch&) = delete;
  DeviceWatch& operator=(const DeviceWatch&) = delete;

  // Watches the folders as they are now: the link folder and the folder
  // the port's link (or its default device path) leads into. Changes after
  // this call make Fd() readable.
  void Arm();
  // Readable when a watched folder changed; -1 when nothing is watched.
  int Fd() const { return fd_; }
  // How long to wait before looking again without a change: -1 (no limit)
  // when both folders are watched, else 1000 ms.
  int RetryMs() const { return retry_ms_; }
  // Looks again after 1000 ms even when nothing changes, until the next Arm().
  void LookAgainSoon() { retry_ms_ = 1000; }

 private:
  void Disarm();

  std::string link_folder_;
  std::string port_name_;
  int fd_ = -1;
  int retry_ms_ = 1000;
};

}  // namespace lunesk

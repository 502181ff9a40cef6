#pragma once
// What this machine shows around a serial port, looked up only when a failed
// connect is to be explained: the serial devices present, who may use a
// device, and which programs hold it.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/serial/va_comm_types.h"

namespace lunesk {

struct DeviceAccess {
  std::string user;            // who runs this program
  std::string group;           // the device's group: its name, else its number
  bool root_group = false;     // gid 0, which no one should be added to
  bool group_may_use = false;  // the group may read and write the device
  bool user_listed = false;    // the group database counts the user in
  bool in_this_login = false;  // this process already has the group
  bool may_open = false;       // this process may read and write it now
};

class PortSurroundings {
 public:
  virtual ~PortSurroundings() = default;
  // Serial devices present, the first the best to link: the stable names
  // under /dev/serial/by-id, then ttyUSB, ttyACM, and the ttyS with a UART.
  virtual std::vector<std::string> SerialDevices() const = 0;
  // Who may use `device`; nullopt when it cannot be looked at.
  virtual std::optional<DeviceAccess> Access(const std::string& device) const = 0;
  // Other programs that hold `device` open or locked; a few at most.
  virtual std::vector<PortHolder> Holders(const std::string& device) const = 0;
  // Where port links go ("" where port names need none), and the home
  // folder, for commands shown.
  virtual std::string LinkFolder() const = 0;
  virtual std::string Home() const = 0;
  // The device a port name leads to without a link; "" where there is none.
  virtual std::string DefaultDevice(const std::string& port) const = 0;
};

// The folder standing in for / wherever the serial layer looks around a
// port (dev/, sys/, proc/, run/lock/): "" for the machine itself. Tests point
// it at a scratch tree; the previous one is returned. Opening the port itself
// does not go through it.
namespace surroundings_detail {
// The reopening thread reads it too, hence the lock.
inline std::mutex& RootLock() {
  static std::mutex lock;
  return lock;
}
inline std::string& Root() {
  static std::string root;
  return root;
}
}  // namespace surroundings_detail

inline std::string SetSurroundingsRoot(std::string root) {
  const std::lock_guard<std::mutex> hold(surroundings_detail::RootLock());
  std::swap(surroundings_detail::Root(), root);
  return root;
}

inline std::string SurroundingsRoot() {
  const std::lock_guard<std::mutex> hold(surroundings_detail::RootLock());
  return surroundings_detail::Root();
}

// The look an open takes for other programs that hold the device (given as
// seen from /), where the platform has one: the machine's own scan of the
// surroundings, or one a test puts in its place (nullptr puts the machine's
// back). The previous one is returned.
using HolderScan = std::function<std::vector<PortHolder>(const std::string& device)>;

namespace surroundings_detail {
inline HolderScan& Scan() {
  static HolderScan scan;
  return scan;
}
}  // namespace surroundings_detail

inline HolderScan SetHolderScan(HolderScan scan) {
  const std::lock_guard<std::mutex> hold(surroundings_detail::RootLock());
  std::swap(surroundings_detail::Scan(), scan);
  return scan;
}

inline HolderScan InstalledHolderScan() {
  const std::lock_guard<std::mutex> hold(surroundings_detail::RootLock());
  return surroundings_detail::Scan();
}

// The machine itself. A `root` folder holding dev/, sys/, proc/ and run/lock/
// trees stands in for / (the paths reported stay as seen from /).
class SystemSurroundings : public PortSurroundings {
 public:
  explicit SystemSurroundings(std::string root = SurroundingsRoot()) : root_(std::move(root)) {}
  std::vector<std::string> SerialDevices() const override;
  std::optional<DeviceAccess> Access(const std::string& device) const override;
  std::vector<PortHolder> Holders(const std::string& device) const override;
  std::string LinkFolder() const override;
  std::string Home() const override;
  std::string DefaultDevice(const std::string& port) const override;

 private:
  std::string root_;
};

}  // namespace lunesk

#include "platform/serial/device_open.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/serial/device_lookup.h"
#include "platform/serial/port_holders.h"
#include "platform/serial/port_surroundings.h"
#include "platform/serial/va_comm_types.h"

namespace lunesk {

namespace {

bool MeansNoDevice(int code) {
  return code == ENOENT || code == ENOTDIR || code == ENXIO || code == ENODEV || code == EIO || code == ELOOP;
}

[[noreturn]] void RaiseCannotOpen(const std::string& port_name, int code, std::vector<PortHolder> holders = {}) {
  throw EVaCommError(
      "Can't open specified device " + port_name + " (Error " + std::to_string(code) + ", " + std::strerror(code) + ")",
      {CommFaultKind::CannotOpen, code, port_name, "", "", std::move(holders)});
}

int OpenRetrying(const std::string& path) {
  int fd;
  do fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

int LockRetrying(int fd) {
  int rc;
  do rc = flock(fd, LOCK_EX | LOCK_NB);
  while (rc < 0 && errno == EINTR);
  return rc;
}

// A modem-line call that the device does not know (a pseudo-terminal).
bool Unsupported(int code) { return code == EINVAL || code == ENOTTY; }

int ModemLine(int fd, int line, bool on) {
  if (ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0) return 0;
  return Unsupported(errno) ? 0 : errno;
}

// The lock and the exclusive mode keep out whoever comes later, not who was
// there first: a program that opened the device before (without a lock)
// would share it, and the port is promised whole. Only a terminal is a port
// to share; anything else the line configuration refuses.
void RefuseIfHeld(int fd, const std::string& path, const std::string& port_name) {
  if (!isatty(fd)) return;
  std::vector<PortHolder> holders = FindOtherHolders(SurroundingsRoot(), ShownDevicePath(path));
  if (holders.empty()) return;
  ReleaseDevice(fd);
  RaiseCannotOpen(port_name, EBUSY, std::move(holders));
}

}  // namespace

DeviceHandle OpenDeviceExclusive(const std::string& path, const std::string& port_name) {
  const int fd = OpenRetrying(path);
  if (fd < 0) {
    const int code = errno;
    if (MeansNoDevice(code))
      throw EVaCommError("Specified device not found (" + port_name + ").",
                         {CommFaultKind::NoDevice, code, port_name, "", "", {}});
    RaiseCannotOpen(port_name, code);
  }
  // The lock keeps out a second copy of the program even where the exclusive
  // mode does not (it does not bind a privileged user).
  if (LockRetrying(fd) < 0) {
    const int code = errno;
    close(fd);
    RaiseCannotOpen(port_name, code);
  }
  ioctl(fd, TIOCEXCL);  // not a tty: the line configuration will say so
  RefuseIfHeld(fd, path, port_name);
  return fd;
}

void ReleaseDevice(DeviceHandle device) {
  if (device == kNoDevice) return;
  const int fd = static_cast<int>(device);
  // The exclusive mode outlives this descriptor while others hold the tty.
  ioctl(fd, TIOCNXCL);
  close(fd);
}

int SetModemLines(DeviceHandle device, bool dtr, bool rts) {
  const int fd = static_cast<int>(device);
  if (int code = ModemLine(fd, TIOCM_DTR, dtr)) return code;
  return ModemLine(fd, TIOCM_RTS, rts);
}

}  // namespace lunesk

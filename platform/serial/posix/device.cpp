// The device primitives on POSIX: a tty opened non-blocking, locked and in
// exclusive mode; a name that leads through the port-link folder.
#include "platform/serial/device.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/serial/port_surroundings.h"
#include "platform/serial/posix/device_lookup.h"
#include "platform/serial/posix/port_holders.h"

namespace lunesk {

namespace {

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
  const std::string device = ShownDevicePath(path);
  const HolderScan scan = InstalledHolderScan();
  std::vector<PortHolder> holders = scan ? scan(device) : FindOtherHolders(SurroundingsRoot(), device);
  if (holders.empty()) return;
  CloseDevice(fd);
  RaiseCannotOpen(port_name, EBUSY, std::move(holders));
}

}  // namespace

std::optional<std::string> LocatePort(DeviceSetup& setup) {
  setup.link_folder = PortLinkFolder();
  return RelocatePort(setup);
}

// The link is followed once, and what it led to is what is opened: a link
// re-pointed between the look and the open (an adapter plugged in again)
// would otherwise give one device under the name of another, and its going
// would be reported under the name of the device before.
std::optional<std::string> RelocatePort(DeviceSetup& setup) {
  const std::optional<std::string> path = DevicePathFor(setup.port_name, setup.link_folder, "/dev");
  if (!path) return std::nullopt;
  setup.shown_path = ShownDevicePath(*path);
  return setup.shown_path;
}

DeviceHandle OpenDevice(const std::string& path, const std::string& port_name) {
  const int fd = OpenRetrying(path);
  if (fd < 0) {
    const int code = errno;
    const FaultMeaning meaning = FaultMeaningOf(code);
    if (meaning == FaultMeaning::Absent || meaning == FaultMeaning::NothingBehind) RaiseNoDevice(port_name, code);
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

void SetUpDevice(DeviceHandle device, const DeviceSetup& setup) {
  const int fd = static_cast<int>(device);
  int code = ModemLine(fd, TIOCM_DTR, setup.dtr);
  if (!code) code = ModemLine(fd, TIOCM_RTS, setup.rts);
  if (code) RaiseLineRefused(code, "DTR and RTS held inactive");
  ConfigureLine(device, setup.line);
}

bool StillHungUp(DeviceHandle device) {
  pollfd pfd{static_cast<int>(device), POLLIN, 0};
  return poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void CloseDevice(DeviceHandle device, bool discard) {
  if (device == kNoDevice) return;
  const int fd = static_cast<int>(device);
  if (discard) tcflush(fd, TCOFLUSH);  // closing never waits for a stalled line
  // The exclusive mode outlives this descriptor while others hold the tty.
  ioctl(fd, TIOCNXCL);
  close(fd);
}

void NameThread(const char* name) { pthread_setname_np(pthread_self(), name); }

std::string SystemMessage(int code) { return std::strerror(code); }

FaultMeaning FaultMeaningOf(int code) {
  switch (code) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
      return FaultMeaning::Absent;
    case ENXIO:
    case ENODEV:
    case EIO:
      return FaultMeaning::NothingBehind;
    case EACCES:
    case EPERM:
      return FaultMeaning::NotPermitted;
    case EBUSY:
    case EAGAIN:
      return FaultMeaning::InUse;
    case ENOTTY:
      return FaultMeaning::NotSerial;
    default:
      return FaultMeaning::Unknown;
  }
}

const int kInvalidSettingCode = EINVAL;

}  // namespace lunesk

/*
 * Prepares an opened serial device and regains one that went away. Reopening looks the port name
 * up afresh, opens what it leads to and applies the stored setup. No device, an EVaCommError or a
 * hang-up ends in -1.
 */
#include "platform/serial/device_setup.h"

#include <poll.h>

#include "platform/serial/comm_error.h"
#include "platform/serial/device_lookup.h"
#include "platform/serial/device_open.h"

namespace {

// A device that still reports hang-up right after opening is not back.
bool HungUp(int fd) {
  pollfd pfd{fd, POLLIN, 0};
  // The zero time-out makes poll sample the state without waiting; the three failure flags are
  // reported though only POLLIN is asked for.
  return poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

void SetUpDevice(int fd, const DeviceSetup& setup) {
  if (int code = SetModemLines(fd, setup.dtr, setup.rts)) RaiseLineRefused(code, "DTR and RTS held inactive");
  ConfigureLine(fd, setup.line);
}

int ReopenDevice(const DeviceSetup& setup) {
  const std::optional<std::string> path = DevicePathFor(setup.port_name, setup.link_folder, "/dev");
  if (!path) return -1;
  int fd = -1;
  try {
    fd = OpenDeviceExclusive(*path, setup.port_name);
    SetUpDevice(fd, setup);
  } catch (const EVaCommError&) {
    ReleaseDevice(fd);
    return -1;
  }
  if (HungUp(fd)) {
    ReleaseDevice(fd);
    return -1;
  }
  return fd;
}

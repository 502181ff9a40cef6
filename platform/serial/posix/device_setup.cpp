/*
 * Finds, opens and configures the device behind a port name, both at first and after it was lost.
 * LocatePort stores the link folder in the setup, and ReopenDevice searches that stored folder
 * instead of working it out again.
 */
#include "platform/serial/device_setup.h"

#include <poll.h>

#include <cerrno>

#include "platform/serial/comm_error.h"
#include "platform/serial/device_lookup.h"
#include "platform/serial/device_open.h"

namespace lunesk {

namespace {

// A device that still reports hang-up right after opening is not back.
bool HungUp(DeviceHandle device) {
  pollfd pfd{static_cast<int>(device), POLLIN, 0};
  return poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

std::optional<std::string> LocatePort(DeviceSetup& setup) {
  setup.link_folder = PortLinkFolder();
  const std::optional<std::string> path = DevicePathFor(setup.port_name, setup.link_folder, "/dev");
  if (path) setup.shown_path = ShownDevicePath(*path);
  return path;
}

void SetUpDevice(DeviceHandle device, const DeviceSetup& setup) {
  if (int code = SetModemLines(device, setup.dtr, setup.rts)) RaiseLineRefused(code, "DTR and RTS held inactive");
  ConfigureLine(device, setup.line);
}

DeviceHandle ReopenDevice(const DeviceSetup& setup, std::string& shown_path, bool* held) {
  const std::optional<std::string> path = DevicePathFor(setup.port_name, setup.link_folder, "/dev");
  if (!path) return kNoDevice;
  DeviceHandle device = kNoDevice;
  try {
    device = OpenDeviceExclusive(*path, setup.port_name);
    SetUpDevice(device, setup);
  } catch (const EVaCommError& error) {
    const CommFault& f = error.Fault();
    // EBUSY or EWOULDBLOCK (a lock held elsewhere) means another program has the device;
    // AwaitReturn then looks again soon, since no folder change will tell.
    if (held) *held = f.kind == CommFaultKind::CannotOpen && (f.code == EBUSY || f.code == EWOULDBLOCK);
    // Still kNoDevice when the open itself threw, which ReleaseDevice ignores; a real descriptor
    // when the setup threw.
    ReleaseDevice(device);
    return kNoDevice;
  }
  if (HungUp(device)) {
    ReleaseDevice(device);
    return kNoDevice;
  }
  // Changed only on success, so a failed attempt leaves the caller's path alone.
  shown_path = ShownDevicePath(*path);
  return device;
}

}  // namespace lunesk

#include "platform/serial/device_reopen.h"

#include <optional>

namespace lunesk {

namespace {

// A device another program has for now: the name leads to it, so it is back.
bool HeldElsewhere(const EVaCommError& error) {
  const CommFault& fault = error.Fault();
  return fault.kind == CommFaultKind::CannotOpen && FaultMeaningOf(fault.code) == FaultMeaning::InUse;
}

}  // namespace

Reopened ReopenDevice(const DeviceSetup& setup) {
  Reopened reopened;
  DeviceSetup now = setup;
  const std::optional<std::string> path = RelocatePort(now);
  if (!path) return reopened;
  DeviceHandle device = kNoDevice;
  try {
    device = OpenDevice(*path, now.port_name);
    SetUpDevice(device, now);
  } catch (const EVaCommError& error) {
    reopened.held = HeldElsewhere(error);
    CloseDevice(device);
    return reopened;
  }
  if (StillHungUp(device)) {
    CloseDevice(device);
    return reopened;
  }
  reopened.device = device;
  reopened.shown_path = now.shown_path;
  return reopened;
}

}  // namespace lunesk

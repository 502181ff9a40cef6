// A COM port set up for the component: the line, the driver's queues, and
// reads that wait until their count is in, which the event thread uses to
// sleep until the first byte of a batch (it then asks only for what waits).
#include "platform/serial/device_setup.h"

#include <cctype>

#include "platform/serial/comm_error.h"
#include "platform/serial/device_open.h"
#include "platform/serial/win32/win_handle.h"

namespace lunesk {

namespace {

// "\\.\COMn" for "COMn" (any case, n >= 1), the name every COM port has
// beyond COM9 too; nullopt for any other name.
std::optional<std::string> DevicePathOf(const std::string& name) {
  if (name.size() < 4 || name.size() > 12) return std::nullopt;
  for (size_t i = 0; i < 3; ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return std::nullopt;
  for (size_t i = 3; i < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
  const unsigned long n = std::stoul(name.substr(3));
  if (n == 0) return std::nullopt;
  return "\\\\.\\COM" + std::to_string(n);
}

void SetQueuesTimeoutsAndEvents(HANDLE handle, const DeviceSetup& setup) {
  if (!SetupComm(handle, static_cast<DWORD>(setup.read_queue), static_cast<DWORD>(setup.write_queue)))
    RaiseSystemError("Error initializing buffers", static_cast<int>(GetLastError()));
  COMMTIMEOUTS timeouts{};  // all 0: no time-outs
  if (!SetCommTimeouts(handle, &timeouts)) RaiseSystemError("Error setting timeouts", static_cast<int>(GetLastError()));
  if (!SetCommMask(handle, EV_RXCHAR | EV_ERR))
    RaiseSystemError(" Error setting EventMask", static_cast<int>(GetLastError()));
}

}  // namespace

std::optional<std::string> LocatePort(DeviceSetup& setup) {
  std::optional<std::string> path = DevicePathOf(setup.port_name);
  if (path) setup.shown_path = *path;
  return path;
}

void SetUpDevice(DeviceHandle device, const DeviceSetup& setup) {
  ConfigureLine(device, setup.line);  // DTR and RTS follow the DCB from here on
  if (int code = SetModemLines(device, setup.dtr, setup.rts)) RaiseLineRefused(code, "DTR and RTS held inactive");
  SetQueuesTimeoutsAndEvents(AsHandle(device), setup);
}

// The caller looks again once a second anyway: whether the port is held
// changes nothing there.
DeviceHandle ReopenDevice(const DeviceSetup& setup, std::string& shown_path, bool*) {
  const std::optional<std::string> path = DevicePathOf(setup.port_name);
  if (!path) return kNoDevice;
  DeviceHandle device = kNoDevice;
  try {
    device = OpenDeviceExclusive(*path, setup.port_name);
    SetUpDevice(device, setup);
  } catch (const EVaCommError&) {
    ReleaseDevice(device);
    return kNoDevice;
  }
  shown_path = *path;
  return device;
}

}  // namespace lunesk

// Opening a COM port for the component's sole use: Windows lets no second
// handle onto a serial device, so the open itself is the exclusion.
#include "platform/serial/device_open.h"

#include "platform/serial/system_message.h"
#include "platform/serial/va_comm_types.h"
#include "platform/serial/win32/win_handle.h"

namespace lunesk {

namespace {

bool MeansNoDevice(DWORD code) {
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_INVALID_NAME ||
         code == ERROR_BAD_UNIT || code == ERROR_DEV_NOT_EXIST;
}

[[noreturn]] void RaiseCannotOpen(const std::string& port_name, int code) {
  throw EVaCommError(
      "Can't open specified device " + port_name + " (Error " + std::to_string(code) + ", " + SystemMessage(code) + ")",
      {CommFaultKind::CannotOpen, code, port_name, "", "", {}});
}

// A modem-line call that the device does not know (Wine's COM ports over
// pseudo-terminals).
bool Unsupported(DWORD code) { return code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION; }

int ModemLine(HANDLE handle, DWORD function) {
  if (EscapeCommFunction(handle, function)) return 0;
  const DWORD code = GetLastError();
  return Unsupported(code) ? 0 : static_cast<int>(code);
}

}  // namespace

DeviceHandle OpenDeviceExclusive(const std::string& path, const std::string& port_name) {
  const std::wstring wide(path.begin(), path.end());  // "\\.\COMn": plain ASCII
  const HANDLE handle =
      CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
  if (handle != INVALID_HANDLE_VALUE) return AsDevice(handle);
  const DWORD code = GetLastError();
  if (MeansNoDevice(code))
    throw EVaCommError("Specified device not found (" + port_name + ").",
                       {CommFaultKind::NoDevice, static_cast<int>(code), port_name, "", "", {}});
  RaiseCannotOpen(port_name, static_cast<int>(code));
}

void ReleaseDevice(DeviceHandle device) {
  if (device != kNoDevice) CloseHandle(AsHandle(device));
}

int SetModemLines(DeviceHandle device, bool dtr, bool rts) {
  if (int code = ModemLine(AsHandle(device), dtr ? SETDTR : CLRDTR)) return code;
  return ModemLine(AsHandle(device), rts ? SETRTS : CLRRTS);
}

}  // namespace lunesk

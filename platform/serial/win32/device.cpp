// The device primitives on Windows: a COM port opened for overlapped I/O.
// Windows lets no second handle onto a serial device, so the open itself is
// the exclusion; "COMn" needs no links, and \\.\COMn names every port.
#include "platform/serial/device.h"

#include "platform/serial/win32/win_handle.h"
#include "platform/sys/win32/error_code_text.h"

namespace lunesk {

namespace {

// A modem-line call that the device does not know (Wine's COM ports over
// pseudo-terminals).
bool Unsupported(DWORD code) { return code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION; }

int ModemLine(HANDLE handle, DWORD function) {
  if (EscapeCommFunction(handle, function)) return 0;
  const DWORD code = GetLastError();
  return Unsupported(code) ? 0 : static_cast<int>(code);
}

void SetQueuesTimeoutsAndEvents(HANDLE handle, const DeviceSetup& setup) {
  if (!SetupComm(handle, static_cast<DWORD>(setup.read_queue), static_cast<DWORD>(setup.write_queue)))
    RaiseSystemError("Error initializing buffers", static_cast<int>(GetLastError()));
  COMMTIMEOUTS timeouts{};  // all 0: reads wait until their count is in
  if (!SetCommTimeouts(handle, &timeouts)) RaiseSystemError("Error setting timeouts", static_cast<int>(GetLastError()));
  if (!SetCommMask(handle, EV_RXCHAR | EV_ERR))
    RaiseSystemError(" Error setting EventMask", static_cast<int>(GetLastError()));
}

std::optional<std::string> PathOf(const std::string& port_name) {
  const unsigned n = PortNumber(port_name);
  if (n == 0) return std::nullopt;
  return "\\\\.\\COM" + std::to_string(n);
}

}  // namespace

// The port's name is the device's own name here: no path adds to it, so
// messages show none.
std::optional<std::string> LocatePort(DeviceSetup& setup) {
  setup.shown_path.clear();
  return PathOf(setup.port_name);
}

DeviceHandle OpenDevice(const std::string& path, const std::string& port_name) {
  const std::wstring wide(path.begin(), path.end());  // "\\.\COMn": plain ASCII
  const HANDLE handle =
      CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
  if (handle != INVALID_HANDLE_VALUE) return AsDevice(handle);
  const int code = static_cast<int>(GetLastError());
  if (FaultMeaningOf(code) == FaultMeaning::Absent) RaiseNoDevice(port_name, code);
  RaiseCannotOpen(port_name, code);
}

void SetUpDevice(DeviceHandle device, const DeviceSetup& setup) {
  ConfigureLine(device, setup.line);  // DTR and RTS follow the DCB from here on
  const HANDLE handle = AsHandle(device);
  int code = ModemLine(handle, setup.dtr ? SETDTR : CLRDTR);
  if (!code) code = ModemLine(handle, setup.rts ? SETRTS : CLRRTS);
  if (code) RaiseLineRefused(code, "DTR and RTS held inactive");
  SetQueuesTimeoutsAndEvents(handle, setup);
}

// No links: a name leads where it led at open.
std::optional<std::string> RelocatePort(DeviceSetup& setup) { return LocatePort(setup); }

// A COM port that opens is there: a device that went away cannot be opened.
bool StillHungUp(DeviceHandle) { return false; }

void CloseDevice(DeviceHandle device, bool discard) {
  if (device == kNoDevice) return;
  if (discard) PurgeComm(AsHandle(device), PURGE_TXABORT | PURGE_TXCLEAR);  // never wait for a stalled line
  CloseHandle(AsHandle(device));
}

void NameThread(const char*) {}  // the names are for tools on Linux

std::string SystemMessage(int code) { return ErrorCodeText(static_cast<DWORD>(code)); }

FaultMeaning FaultMeaningOf(int code) {
  switch (static_cast<DWORD>(code)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_UNIT:
    case ERROR_DEV_NOT_EXIST:
      return FaultMeaning::Absent;
    case ERROR_SHARING_VIOLATION:
      return FaultMeaning::InUse;
    case ERROR_ACCESS_DENIED:
      // The same code comes for a port another program holds and for one
      // this user may not open; the system cannot tell which.
      return FaultMeaning::InUseOrNotPermitted;
    default:
      return FaultMeaning::Unknown;
  }
}

const int kInvalidSettingCode = ERROR_INVALID_PARAMETER;

}  // namespace lunesk

// What Windows shows around a serial port: the COM ports its drivers have
// announced. Access and holders are the system's to tell (an open that is
// refused says so); port names need no links here.
#include "platform/serial/port_surroundings.h"

#include <windows.h>

#include <algorithm>

namespace lunesk {

namespace {

// "COM10" after "COM9": by the number, then by the name.
bool ComesBefore(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

}  // namespace

std::vector<std::string> SystemSurroundings::SerialDevices() const {
  std::vector<std::string> ports;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return ports;
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];
    wchar_t data[256];
    DWORD name_length = 256, data_size = sizeof data, type = 0;
    if (RegEnumValueW(key, index, name, &name_length, nullptr, &type, reinterpret_cast<BYTE*>(data), &data_size) !=
        ERROR_SUCCESS)
      break;
    if (type != REG_SZ) continue;
    std::string port;
    for (const wchar_t* c = data; *c && c < data + data_size / sizeof(wchar_t); ++c)
      port.push_back(static_cast<char>(*c));
    ports.push_back(port);
  }
  RegCloseKey(key);
  std::sort(ports.begin(), ports.end(), ComesBefore);
  return ports;
}

std::optional<DeviceAccess> SystemSurroundings::Access(const std::string&) const { return std::nullopt; }
std::vector<PortHolder> SystemSurroundings::Holders(const std::string&) const { return {}; }
std::string SystemSurroundings::LinkFolder() const { return ""; }
std::string SystemSurroundings::Home() const { return ""; }
std::string SystemSurroundings::DefaultDevice(const std::string&) const { return ""; }

}  // namespace lunesk

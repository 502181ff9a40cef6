/*
 * Works the far COM port with blocking Win32 calls. The port number comes from PortsFromRelay, and
 * Open must succeed before Send or Receive, which share its handle until Close.
 */
#include "tests/serial/win32/far_end.h"

#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace lunesk {

RelayPorts PortsFromRelay() {
  RelayPorts ports;
  const char* text = std::getenv("LUNESK_COM_PORTS");
  if (!text) return ports;
  char* rest = nullptr;
  ports.device = static_cast<unsigned>(std::strtoul(text, &rest, 10));
  // With "41,42" the first strtoul stops at the comma and gives 41, then 42 is read from just
  // after it. Without a comma `remote` stays 0.
  if (rest && *rest == ',') ports.remote = static_cast<unsigned>(std::strtoul(rest + 1, nullptr, 10));
  return ports;
}

FarEnd::FarEnd(unsigned port) : port_(port) {}

bool FarEnd::Open() {
  const std::wstring name = L"\\\\.\\COM" + std::to_wstring(port_);
  handle_ = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) return false;
  COMMTIMEOUTS timeouts{};  // reads take exactly what waits (Receive asks first)
  SetCommTimeouts(handle_, &timeouts);
  return true;
}

void FarEnd::Close() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  // Makes a second Close, such as the destructor's, do nothing.
  handle_ = INVALID_HANDLE_VALUE;
}

void FarEnd::Send(const std::string& bytes) {
  DWORD written = 0;
  if (!WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written != bytes.size())
    throw std::runtime_error("far end: write failed, error " + std::to_string(GetLastError()));
}

std::string FarEnd::Receive(size_t count, std::chrono::milliseconds timeout) {
  std::string got;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(handle_, &errors, &status) || status.cbInQue == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    // Asks for no more than is queued, since with zero timeouts ReadFile would block for the rest.
    // The result can therefore exceed `count`.
    std::string chunk(status.cbInQue, '\0');
    DWORD n = 0;
    if (!ReadFile(handle_, chunk.data(), status.cbInQue, &n, nullptr)) break;
    got.append(chunk, 0, n);
  }
  return got;
}

}  // namespace lunesk

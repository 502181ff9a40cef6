#include "platform/sys/win32/created_window.h"

#include <string>

#include "platform/sys/exception.h"

namespace lunesk {

namespace {

// The system's text for `code`, without the line break it ends in.
std::string ReasonFor(DWORD code) {
  if (code == ERROR_SUCCESS) return "the system gave no reason";
  char* text = nullptr;
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = length ? std::string(text, length) : "error " + std::to_string(code);
  LocalFree(text);
  while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
  return reason;
}

}  // namespace

HWND CheckCreated(HWND window) {
  if (!window) throw Exception("Cannot create the window: " + ReasonFor(GetLastError()));
  return window;
}

}  // namespace lunesk

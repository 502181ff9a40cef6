#include "platform/serial/system_message.h"

#include <windows.h>

namespace lunesk {

std::string SystemMessage(int code) {
  char* text = nullptr;
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length ? std::string(text, length) : "Unknown error " + std::to_string(code);
  LocalFree(text);
  // The system's texts end in a line break, which a message box would show.
  while (!message.empty() && (message.back() == '\r' || message.back() == '\n' || message.back() == ' '))
    message.pop_back();
  return message;
}

const int kInvalidSettingCode = ERROR_INVALID_PARAMETER;

}  // namespace lunesk

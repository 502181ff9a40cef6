#include "platform/sys/win32/error_code_text.h"

#include "platform/sys/win32/windows_api.h"

namespace lunesk {

std::string ErrorCodeText(unsigned long code) {
  char* text = nullptr;
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length ? std::string(text, length) : "Unknown error " + std::to_string(code);
  LocalFree(text);
  // The system's texts end in a line break, which a message box would show.
  while (!message.empty() && (message.back() == '\r' || message.back() == '\n' || message.back() == ' '))
    message.pop_back();
  return message;
}

}  // namespace lunesk

/*
 * Turns a null window handle into an exception. CheckCreated must directly follow the creating
 * call, since other system calls may overwrite the last error.
 */
#include "platform/sys/win32/created_window.h"

#include <string>

#include "platform/sys/exception.h"
#include "platform/sys/win32/error_code_text.h"

namespace lunesk {

namespace {

std::string ReasonFor(DWORD code) { return code == ERROR_SUCCESS ? "the system gave no reason" : ErrorCodeText(code); }

}  // namespace

HWND CheckCreated(HWND window) {
  if (!window) throw Exception("Cannot create the window: " + ReasonFor(GetLastError()));
  return window;
}

}  // namespace lunesk

#include "platform/sys/current_directory.h"

#include "platform/sys/win32/windows_api.h"

#include <system_error>

#include "platform/sys/win32/wide_path.h"

namespace lunesk {

// Asked with a growing buffer: a current directory may be longer than the
// classic 260 characters where long paths are enabled.
std::string GetCurrentDirectory() {
  std::wstring buffer(MAX_PATH + 1, L'\0');
  for (;;) {
    const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0) {
      throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), "GetCurrentDirectoryW");
    }
    if (length < buffer.size()) {
      buffer.resize(length);
      return Utf8FromWide(buffer);
    }
    buffer.resize(length);  // the size it needs, its NUL included
  }
}

}  // namespace lunesk

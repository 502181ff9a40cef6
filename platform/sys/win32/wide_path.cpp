/*
 * Converts text between UTF-8 and UTF-16 and readies long paths for the file calls. Both
 * converters call the system twice, first to measure and then to fill a string of that size.
 * WidePath rewrites only a path of 248 characters or more, and falls back to the plain converted
 * path when its full name can't be had.
 */
#include "platform/sys/win32/wide_path.h"

#include "platform/sys/win32/windows_api.h"

namespace lunesk {

namespace {

// Room for a file name of 8.3 form after a folder, as the classic limit counts.
constexpr std::size_t kClassicLimit = MAX_PATH - 12;

bool StartsWith(std::wstring_view text, std::wstring_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::wstring WideFromUtf8(std::string_view text) {
  // The system call treats a length of zero as an error, so empty text is answered here.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::wstring wide(static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::string narrow(
      static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr)),
      '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), static_cast<int>(narrow.size()), nullptr,
                        nullptr);
  return narrow;
}

std::wstring WidePath(const std::string& path) {
  std::wstring wide = WideFromUtf8(path);
  if (wide.size() < kClassicLimit || StartsWith(wide, L"\\\\?\\")) return wide;
  DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return wide;
  std::wstring full(size, L'\0');
  size = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  // The first call's size counts the terminating null, a successful second call's does not. A
  // result that still fills the buffer means the full path grew in between, as when the current
  // directory changed.
  if (size == 0 || size >= full.size()) return wide;
  full.resize(size);
  // Tested before the share case below, since a device path also begins with two backslashes.
  if (StartsWith(full, L"\\\\.\\")) return full;  // a device: no prefix applies
  // The two leading backslashes give way to the prefix: "\\server\share\a" becomes
  // "\\?\UNC\server\share\a".
  if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace lunesk

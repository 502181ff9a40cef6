#include "platform/ui/terminal/win32/clipboard.h"

#include "platform/sys/win32/windows_api.h"

#include <cstring>

#include "platform/ui/win32/wide_text.h"

namespace lunesk {
namespace {

// Another program may hold the clipboard for a moment.
bool OpenClipboardSoon(HWND owner) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (::OpenClipboard(owner)) return true;
    ::Sleep(10);
  }
  return false;
}

// A movable global block holding `size` bytes from `data`, as the clipboard takes them.
HGLOBAL GlobalCopy(const void* data, std::size_t size) {
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return nullptr;
  std::memcpy(::GlobalLock(block), data, size);
  ::GlobalUnlock(block);
  return block;
}

void Put(UINT format, const void* data, std::size_t size) {
  HGLOBAL block = GlobalCopy(data, size);
  if (block && !::SetClipboardData(format, block)) ::GlobalFree(block);
}

template <typename Char>
std::basic_string<Char> Get(UINT format) {
  HANDLE block = ::GetClipboardData(format);
  if (!block) return {};
  const Char* text = static_cast<const Char*>(::GlobalLock(block));
  if (!text) return {};
  // The block may be larger than its text, and need not end in a 0.
  const std::size_t room = ::GlobalSize(block) / sizeof(Char);
  std::size_t length = 0;
  while (length < room && text[length] != 0) ++length;
  std::basic_string<Char> copy(text, length);
  ::GlobalUnlock(block);
  return copy;
}

}  // namespace

bool CopyToClipboard(HWND owner, std::string_view bytes) {
  if (!OpenClipboardSoon(owner)) return false;
  ::EmptyClipboard();
  const std::string text(bytes);  // with its terminating 0
  Put(CF_TEXT, text.c_str(), text.size() + 1);
  const std::wstring wide = ToWide(bytes);
  Put(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  ::CloseClipboard();
  return true;
}

std::optional<std::string> ClipboardText(HWND owner) {
  if (!OpenClipboardSoon(owner)) return std::nullopt;
  std::optional<std::string> text;
  if (::IsClipboardFormatAvailable(CF_UNICODETEXT)) {
    text = FromWide(Get<wchar_t>(CF_UNICODETEXT));
  } else if (::IsClipboardFormatAvailable(CF_TEXT)) {
    text = Get<char>(CF_TEXT);
  }
  ::CloseClipboard();
  return text;
}

}  // namespace lunesk

#pragma once
// Text as the wide-character Win32 calls take it. The layers hold text and
// paths as UTF-8 in std::string; Windows takes UTF-16.
#include <string>
#include <string_view>

namespace lunesk {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// `path` for the file calls. A path too long for the classic limit of 260
// characters is made absolute and given the "\\?\" prefix, under which the
// calls take paths of any length; that also turns its "/" into "\", which
// the prefix would otherwise keep as part of a name.
std::wstring WidePath(const std::string& path);

}  // namespace lunesk

#include "tests/e2e/win32/shell_link.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace lunesk {

namespace {

// The header's flags that say which parts follow it.
constexpr uint32_t kHasIdList = 0x1;
constexpr uint32_t kHasLinkInfo = 0x2;
constexpr uint32_t kHasName = 0x4;
constexpr uint32_t kHasRelativePath = 0x8;
constexpr uint32_t kHasWorkingDir = 0x10;
constexpr uint32_t kIsUnicode = 0x80;
constexpr size_t kHeaderSize = 0x4c;

class Reader {
 public:
  explicit Reader(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
  bool Has(size_t at, size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
  uint32_t Number(size_t at, size_t count) const {
    uint32_t value = 0;
    for (size_t i = 0; i < count && Has(at + i, 1); ++i) value |= uint32_t{bytes_[at + i]} << (8 * i);
    return value;
  }
  // A zero-ended single-byte string (the location block's paths).
  std::string Narrow(size_t at) const {
    std::string text;
    while (Has(at, 1) && bytes_[at] != 0) text += static_cast<char>(bytes_[at++]);
    return text;
  }
  // A counted string; UTF-16 ones are brought to UTF-8. Some writers count
  // the ending zero in; it is not part of the text.
  std::string Counted(size_t& at, bool wide) const {
    const uint32_t count = Number(at, 2);
    at += 2;
    std::string text;
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t unit = wide ? Number(at + 2 * i, 2) : Number(at + i, 1);
      AppendUtf8(text, unit);
    }
    at += wide ? 2 * count : count;
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
  }

 private:
  static void AppendUtf8(std::string& text, uint32_t unit) {
    if (unit < 0x80) {
      text += static_cast<char>(unit);
    } else if (unit < 0x800) {
      text += static_cast<char>(0xc0 | (unit >> 6));
      text += static_cast<char>(0x80 | (unit & 0x3f));
    } else {
      text += static_cast<char>(0xe0 | (unit >> 12));
      text += static_cast<char>(0x80 | ((unit >> 6) & 0x3f));
      text += static_cast<char>(0x80 | (unit & 0x3f));
    }
  }

  std::vector<unsigned char> bytes_;
};

}  // namespace

std::optional<ShellLink> ReadShellLink(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const Reader link(std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {}));
  if (!link.Has(0, kHeaderSize) || link.Number(0, 4) != kHeaderSize) return std::nullopt;
  const uint32_t flags = link.Number(20, 4);
  size_t at = kHeaderSize;
  if (flags & kHasIdList) at += 2 + link.Number(at, 2);

  ShellLink result;
  if (flags & kHasLinkInfo) {
    // Local base path, then the common path suffix, both at offsets from
    // the block's start.
    const size_t info = at;
    result.target = link.Narrow(info + link.Number(info + 16, 4)) + link.Narrow(info + link.Number(info + 24, 4));
    at += link.Number(info, 4);
  }
  const bool wide = flags & kIsUnicode;
  if (flags & kHasName) link.Counted(at, wide);
  if (flags & kHasRelativePath) link.Counted(at, wide);
  if (flags & kHasWorkingDir) result.working_folder = link.Counted(at, wide);
  return result;
}

}  // namespace lunesk

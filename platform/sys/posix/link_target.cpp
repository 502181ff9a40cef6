#include "platform/sys/link_target.h"

#include <unistd.h>
#include <climits>

namespace lunesk {

namespace {

// As many links as the kernel follows in one path before it gives up.
constexpr int kMaxLinks = 40;

std::string FolderPrefix(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

std::optional<std::string> FinalLinkTarget(std::string path) {
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    char target[PATH_MAX];
    ssize_t size = ::readlink(path.c_str(), target, sizeof target);
    if (size < 0) return path;  // not a link, or nothing there: the end
    if (size == 0 || static_cast<std::size_t>(size) == sizeof target) return std::nullopt;
    std::string next(target, static_cast<std::size_t>(size));
    path = next.front() == '/' ? next : FolderPrefix(path).append(next);
  }
  return std::nullopt;
}

}  // namespace lunesk

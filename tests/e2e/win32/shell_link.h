#pragma once
// What a Windows shortcut (.lnk) starts and where, read from the file as the
// shell writes it: the target's local path from the link's location block,
// the working folder from its strings, as stored (variables unexpanded).
#include <optional>
#include <string>

namespace lunesk {

struct ShellLink {
  std::string target;
  std::string working_folder;
};

// Nothing when the file is missing or is not a shell link.
std::optional<ShellLink> ReadShellLink(const std::string& path);

}  // namespace lunesk

#pragma once
// Where a chain of symbolic links leads, whether or not anything is there.
#include <optional>
#include <string>

namespace lunesk {

// `path` itself when it is no link (or names nothing); otherwise the path
// its chain of links ends at, each relative link taken from the folder the
// link stands in. nullopt for a loop or a chain too long to follow.
std::optional<std::string> FinalLinkTarget(std::string path);

}  // namespace lunesk

#pragma once
// The process's current directory as text.
#include <string>

namespace lunesk {

// The full path, however long. Throws std::system_error when the system
// cannot give it (the directory has been removed, or a part of the path is
// no longer searchable).
std::string GetCurrentDirectory();

}  // namespace lunesk

#pragma once
// Reading the small text files of /proc and of the lock folders, which
// anyone may have put in the way.
#include <cstddef>
#include <string>

namespace lunesk {

// The first `most` bytes of the regular file at `path`; "" for anything
// else. A FIFO, a device or a link in its place is never followed or
// opened for reading, so the call never waits on whoever made it.
std::string ReadSmallFile(const std::string& path, size_t most);

}  // namespace lunesk

#pragma once

namespace lunesk {

// The characters that part the names in a path on this platform.

// '/' on every platform; '\' too on Windows, where elsewhere it is an
// ordinary character of a name.
bool IsPathSeparator(char c);

}  // namespace lunesk

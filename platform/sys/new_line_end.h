#pragma once

namespace lunesk {

// The line end of the text files this platform's own programs make.

// CR LF on Windows, LF elsewhere.
const char* NewFileLineEnd();

}  // namespace lunesk

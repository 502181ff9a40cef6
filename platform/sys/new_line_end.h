#pragma once

namespace lunesk {

// The line end of the text this platform's own programs make, in text files
// and on the clipboard alike.

// CR LF on Windows, LF elsewhere.
const char* NewFileLineEnd();

}  // namespace lunesk

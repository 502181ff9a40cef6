#pragma once
// How stored bytes look on screen. Bytes are Windows-1252; their way to and
// from Unicode (clipboard, typed characters, screen readers) is qt_text.h.

namespace lunesk {

// The character drawn for a byte inside a line: control codes become their
// control pictures so that they stay visible; 128-255 are Windows-1252.
char16_t GlyphFor(unsigned char byte);

}  // namespace lunesk

#pragma once
// How stored bytes look on screen, whatever draws them. Bytes are characters
// of the system's ANSI code page (platform/sys/ansi_code_page.h).

namespace lunesk {

// The character drawn for a byte inside a line: control codes become their
// control pictures so that they stay visible; 128-255 are those of the code
// page.
char16_t GlyphFor(unsigned char byte);

}  // namespace lunesk

#pragma once
// "Save As..." of the terminal area: the whole terminal text written to a
// file byte for byte.
#include <string>

namespace lunesk {

class TerminalView;

// Writes the text of `view` to `path` (UTF-8) exactly as it is held: its
// 8-bit characters, unconverted, line ends as they are. An existing file is
// replaced only once all is written, so a failure leaves it as it was.
// Throws an Exception naming the file.
void WriteTerminalText(const TerminalView& view, const std::string& path);

// Asks for a file with the system's dialog, suggesting "terminal.txt" in the
// current folder, and writes the text there. Cancelling writes nothing; a
// failure throws as WriteTerminalText does.
void SaveTerminalTextAs(TerminalView& view);

}  // namespace lunesk

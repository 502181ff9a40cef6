#pragma once
// "Save As..." of the terminal area with Qt's files and dialog; what it
// writes and says is terminal_text_save.h's.
#include <QString>

namespace lunesk {

class TerminalView;

// Writes the text of `view` to `path`. The bytes go to a temporary file
// beside `path` that takes its place once all are written, so a failure
// leaves an existing file as it was. Two are written in place: a writable
// file in a folder that takes no new file, where a failure leaves it partly
// written, and a device or pipe, which takes the bytes itself. Throws an
// Exception naming the file and the system's reason.
void WriteTerminalText(const TerminalView& view, const QString& path);

// Asks for a file with the standard dialog and writes the text there.
// Cancelling writes nothing; a failure goes to the default error display and
// the text stays as it is.
void SaveTerminalTextAs(TerminalView& view);

}  // namespace lunesk

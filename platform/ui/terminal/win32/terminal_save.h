#pragma once
// "Save As..." of the terminal area with Win32 files and the system's
// dialog; what it writes and says is terminal_text_save.h's.
#include <functional>
#include <string>

struct HWND__;

namespace lunesk {

class TerminalView;

// Asks where to save, modal to `owner`, with `suggested` (UTF-8) filled in;
// the chosen path, or "" when cancelled. The system's dialog unless a test
// installs its own; installing returns the one before, and an empty one
// restores the dialog.
using SaveFileChooser = std::function<std::string(HWND__* owner, const std::string& suggested)>;
SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser);

// Writes the text of `view` to `path` (UTF-8). The bytes go to a temporary
// file beside `path` that takes its place once all are written, so a failure
// leaves an existing file as it was. Two are written in place: a file in a
// folder that takes no new file, and a device, which takes the bytes itself.
// Throws an Exception naming the file and the system's reason.
void WriteTerminalText(const TerminalView& view, const std::string& path);

// Asks for a file with the system's dialog and writes the text there.
// Cancelling writes nothing; a failure goes to the default error display and
// the text stays as it is.
void SaveTerminalTextAs(TerminalView& view);

}  // namespace lunesk

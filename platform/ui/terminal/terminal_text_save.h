#pragma once
// "Save As..." of the terminal area, as every platform does it: the whole
// text written byte for byte in slices, so that saving needs little memory
// however long the text is; the name suggested; the failure's words. Each
// platform brings the file (SaveTarget) and the dialog.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/terminal/terminal_model.h"

namespace lunesk {

// Big enough that the system calls cost nothing beside the copying, small
// enough that a gigabyte of text is never copied whole.
inline constexpr std::size_t kSaveSliceBytes = std::size_t{1} << 20;

// The file the dialog suggests: "terminal.txt" in the current folder.
std::string SuggestedSavePath();

// A file being written. The bytes come in order; a failure stops them.
class SaveTarget {
 public:
  virtual ~SaveTarget() = default;
  virtual bool Write(std::string_view bytes) = 0;
  // Makes what was written the file's contents.
  virtual bool Finish() = 0;
  // The system's words for the last failure.
  virtual std::string Reason() const = 0;
};

// "Cannot save <path>: <reason>", the reason left out when there is none.
[[noreturn]] void FailToSave(std::string_view path, std::string_view reason);

// Writes the text exactly as it is held: its 8-bit characters unconverted,
// line ends as they are. The text cannot change meanwhile: nothing is
// appended while the GUI thread is busy here. Throws as FailToSave.
void WriteSlices(const TerminalModel& text, SaveTarget& target, std::string_view path);

}  // namespace lunesk

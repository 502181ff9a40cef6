/*
 * Suggests a file name for saving the terminal text, then hands the text to a SaveTarget slice by
 * slice, throwing at the first write or finish it refuses.
 */
#include "platform/ui/terminal/terminal_text_save.h"

#include "platform/sys/current_directory.h"
#include "platform/sys/exception.h"
#include "platform/sys/path_separator.h"

namespace lunesk {

std::string SuggestedSavePath() {
  std::string folder;
  try {
    folder = GetCurrentDirectory();
  } catch (const std::exception&) {
    return "terminal.txt";  // a folder removed meanwhile: the dialog's own
  }
  // Joined with the separator the folder itself uses.
  char separator = '/';
  for (const char c : folder) {
    if (IsPathSeparator(c)) {
      separator = c;
      break;
    }
  }
  // A root such as "/" already ends in a separator and gets no second one; an empty folder gives
  // the bare file name.
  if (!folder.empty() && !IsPathSeparator(folder.back())) folder.push_back(separator);
  return folder + "terminal.txt";
}

void FailToSave(std::string_view path, std::string_view reason) {
  std::string message = "Cannot save " + std::string(path);
  if (!reason.empty()) message += ": " + std::string(reason);
  throw Exception(message);
}

void WriteSlices(const TerminalModel& text, SaveTarget& target, std::string_view path) {
  const std::size_t length = text.Size();
  for (std::size_t at = 0; at < length; at += kSaveSliceBytes) {
    // With 1 MiB slices, 2.5 MiB of text takes three writes, from 0, 1 and 2 MiB; empty text goes
    // straight to Finish.
    const std::string slice = text.Copy(text.PosAt(TextOffset{at}), text.PosAt(TextOffset{at + kSaveSliceBytes}));
    if (!target.Write(slice)) FailToSave(path, target.Reason());
  }
  if (!target.Finish()) FailToSave(path, target.Reason());
}

}  // namespace lunesk

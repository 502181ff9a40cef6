#include "platform/ui/terminal/win32/terminal_save.h"

#include "platform/sys/win32/windows_api.h"

#include <commdlg.h>

#include <string>

#include "platform/sys/exception.h"
#include "platform/sys/whole_file.h"
#include "platform/sys/win32/wide_path.h"
#include "platform/ui/terminal/win32/terminal_view.h"

namespace lunesk {
namespace {

// The file the user picks, as UTF-8; empty when cancelled.
std::string ChooseSaveFileName(HWND owner) {
  wchar_t name[32768] = L"terminal.txt";
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = L"Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0";
  dialog.lpstrFile = name;
  dialog.nMaxFile = sizeof name / sizeof name[0];
  dialog.lpstrDefExt = L"txt";
  // The folder the dialog starts in is the current one; choosing leaves it so.
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (!::GetSaveFileNameW(&dialog)) return {};
  return Utf8FromWide(name);
}

}  // namespace

void WriteTerminalText(const TerminalView& view, const std::string& path) {
  if (!ReplaceWholeFile(path, view.Text())) throw Exception("Cannot save " + path);
}

void SaveTerminalTextAs(TerminalView& view) {
  const std::string path = ChooseSaveFileName(view.Handle());
  if (path.empty()) return;
  WriteTerminalText(view, path);
}

}  // namespace lunesk

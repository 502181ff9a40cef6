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

// The system's text for an error code, without its line break.
std::string SystemMessage(DWORD error) {
  if (error == ERROR_SUCCESS) return {};
  wchar_t text[512];
  DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                  sizeof text / sizeof text[0], nullptr);
  while (length > 0 && (text[length - 1] == L'\n' || text[length - 1] == L'\r' || text[length - 1] == L'.')) --length;
  return Utf8FromWide(std::wstring_view(text, length));
}

}  // namespace

void WriteTerminalText(const TerminalView& view, const std::string& path) {
  ::SetLastError(ERROR_SUCCESS);
  if (ReplaceWholeFile(path, view.Text())) return;
  const std::string reason = SystemMessage(::GetLastError());
  throw Exception("Cannot save " + path + (reason.empty() ? "" : ": " + reason));
}

void SaveTerminalTextAs(TerminalView& view) {
  const std::string path = ChooseSaveFileName(view.Handle());
  if (path.empty()) return;
  WriteTerminalText(view, path);
}

}  // namespace lunesk

/*
 * Asks for a path, then writes the view's text there through a FileTarget, which WriteSlices
 * drives as a SaveTarget. The target opens in its constructor, so Opened must be checked before
 * the first write. Normally the bytes collect in a temporary file that Finish swaps into place;
 * until then its destructor deletes it. Failures are kept as a system error code and turned into
 * words by Reason.
 */
#include "platform/ui/terminal/win32/terminal_save.h"

#include "platform/sys/win32/windows_api.h"

#include <commdlg.h>

#include <atomic>
#include <string>

#include "platform/sys/win32/error_code_text.h"
#include "platform/sys/win32/handle.h"
#include "platform/sys/win32/wide_path.h"
#include "platform/ui/dispatcher.h"
#include "platform/ui/terminal/terminal_text_save.h"
#include "platform/ui/terminal/win32/terminal_view.h"

namespace lunesk {
namespace {

// The file the user picks, as UTF-8; empty when cancelled.
std::string ShowSaveDialog(HWND owner, const std::string& suggested) {
  wchar_t name[32768] = {};
  // Copying at most 32767 characters into the zeroed buffer leaves a terminating 0 even when the
  // suggestion is cut.
  WideFromUtf8(suggested).copy(name, 32767);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = L"Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0";
  dialog.lpstrFile = name;
  dialog.nMaxFile = sizeof name / sizeof name[0];
  dialog.lpstrDefExt = L"txt";
  // Choosing leaves the current folder as it was.
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (!::GetSaveFileNameW(&dialog)) return {};
  return Utf8FromWide(name);
}

// The one chooser shared by SaveTerminalTextAs and SetSaveFileChooser, made on first use.
SaveFileChooser& Chooser() {
  static SaveFileChooser chooser = ShowSaveDialog;
  return chooser;
}

// The system's words for why, without the full stop that the error display
// adds after the whole message.
std::string Why(DWORD error) {
  // An empty reason makes FailToSave leave out the colon and what follows it.
  if (error == ERROR_SUCCESS) return {};
  std::string text = ErrorCodeText(error);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// A file written through a handle: a temporary one that takes the target's
// place at the end, or the target itself.
class FileTarget : public SaveTarget {
 public:
  explicit FileTarget(const std::string& path) : target_(WidePath(path)) {
    const DWORD attributes = ::GetFileAttributesW(target_.c_str());
    exists_ = attributes != INVALID_FILE_ATTRIBUTES;
    // A device such as NUL cannot be replaced by a file, so it is opened directly.
    if (exists_ && IsDevice()) {
      OpenInPlace(OPEN_EXISTING);
      if (!file_.valid()) Fail();
      return;
    }
    // In the target's own folder, so that placing it stays on one volume. Process id and serial
    // number keep simultaneous saves apart, and CREATE_NEW refuses a name already taken.
    temp_ = Folder() + L".terminal-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(serial_++) +
            L".tmp";
    file_ = Handle(::CreateFileW(temp_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file_.valid()) return;
    // An empty temp_ tells Finish and the destructor that there is no temporary file to place or
    // delete.
    temp_.clear();
    if (::GetLastError() == ERROR_ACCESS_DENIED && exists_) {  // a folder that takes no new file
      // This truncates the old contents at once, so a later failure cannot bring them back.
      OpenInPlace(TRUNCATE_EXISTING);
      if (file_.valid()) return;
    }
    Fail();
  }
  ~FileTarget() override {
    if (!temp_.empty()) {
      // The file was opened without sharing, so it must be closed before it can be deleted.
      file_.Close();
      ::DeleteFileW(temp_.c_str());
    }
  }
  FileTarget(const FileTarget&) = delete;
  FileTarget& operator=(const FileTarget&) = delete;

  bool Opened() const { return file_.valid(); }

  bool Write(std::string_view bytes) override {
    DWORD written = 0;
    // A write that takes only part of the slice counts as a failure too.
    if (::WriteFile(file_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size()) {
      return true;
    }
    return Fail();
  }

  bool Finish() override {
    // Closed first, because the unshared handle would block the replacement or move.
    if (!file_.Close()) return Fail();
    if (temp_.empty()) return true;
    // ReplaceFileW needs an existing target. MoveFileExW is not told to replace, so it fails if a
    // file of that name has appeared since the constructor looked.
    const bool placed = exists_ ? ::ReplaceFileW(target_.c_str(), temp_.c_str(), nullptr, 0, nullptr, nullptr) != 0
                                : ::MoveFileExW(temp_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    // temp_ stays set here, so the destructor removes the temporary file.
    if (!placed) return Fail();
    temp_.clear();
    return true;
  }

  std::string Reason() const override { return Why(error_); }

 private:
  bool IsDevice() const {
    // Access 0 asks only for the file's attributes and type, without the right to read or write.
    Handle probe(
        ::CreateFileW(target_.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    return probe.valid() && ::GetFileType(probe.get()) != FILE_TYPE_DISK;
  }
  std::wstring Folder() const {
    // Keeps the separator: "C:\logs\a.txt" gives "C:\logs\". A bare name gives an empty folder,
    // which means the current one.
    const std::size_t separator = target_.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : target_.substr(0, separator + 1);
  }
  void OpenInPlace(DWORD how) {
    file_ = Handle(::CreateFileW(target_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, how, 0, nullptr));
  }
  bool Fail() {
    // Must follow the failing call directly, since another system call may overwrite the last
    // error.
    error_ = ::GetLastError();
    return false;
  }

  static inline std::atomic<unsigned> serial_{0};
  std::wstring target_;
  std::wstring temp_;  // empty when writing in place, or once placed
  bool exists_ = false;
  Handle file_;
  DWORD error_ = ERROR_SUCCESS;
};

}  // namespace

SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser) {
  if (!chooser) chooser = ShowSaveDialog;
  // After the swap `chooser` holds the previous one, which is returned.
  Chooser().swap(chooser);
  return chooser;
}

void WriteTerminalText(const TerminalView& view, const std::string& path) {
  FileTarget file(path);
  if (!file.Opened()) FailToSave(path, file.Reason());
  WriteSlices(view.Controller().Model(), file, path);
}

void SaveTerminalTextAs(TerminalView& view) {
  const std::string path = Chooser()(view.Handle(), SuggestedSavePath());
  if (path.empty()) return;
  RunHandler([&] { WriteTerminalText(view, path); });
}

}  // namespace lunesk

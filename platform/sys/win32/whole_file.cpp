#include "platform/sys/whole_file.h"

#include "platform/sys/win32/windows_api.h"

#include <algorithm>
#include <atomic>
#include <string_view>

#include "platform/sys/win32/handle.h"
#include "platform/sys/win32/wide_path.h"

namespace lunesk {

namespace {

// Others may go on reading, writing, renaming or deleting the file while it
// is open here, as they may while a profile function has it open.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// What a replacement takes over from the old file beyond what ReplaceFile
// merges itself, so that it is kept where ReplaceFile does not.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// False only when the system says nothing is there.
bool MayExist(const std::wstring& path) {
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES || !IsMissing(::GetLastError());
}

bool WriteAllAt(HANDLE file, std::string_view bytes, ULONGLONG offset) {
  while (!bytes.empty()) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), piece, &written, &at) || written == 0) return false;
    bytes.remove_prefix(written);
    offset += written;
  }
  return true;
}

bool SetSize(HANDLE file, ULONGLONG size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  return ::SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end) != 0;
}

// A regular file: on a disk, no folder. Devices and pipes are no settings file.
bool IsRegularFile(HANDLE file, BY_HANDLE_FILE_INFORMATION& info) {
  return ::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info) &&
         !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

ULONGLONG SizeOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return (static_cast<ULONGLONG>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

// The path the open file really has, every link on the way followed; `path`
// itself when the system cannot say.
std::wstring FinalPath(HANDLE file, const std::wstring& path) {
  DWORD size = ::GetFinalPathNameByHandleW(file, nullptr, 0, VOLUME_NAME_DOS);
  if (size == 0) return path;
  std::wstring final_path(size, L'\0');
  size = ::GetFinalPathNameByHandleW(file, final_path.data(), size, VOLUME_NAME_DOS);
  if (size == 0 || size >= final_path.size()) return path;
  final_path.resize(size);
  return final_path;
}

Handle OpenForWriting(const std::wstring& path) {
  return Handle(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The folder part of `path`, its last separator included.
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

// A new file beside `target` that no one else has: a short name not taken
// yet, since the target's name with a suffix would go over the limit of 255
// characters for names near it.
Handle CreateTemporary(const std::wstring& target, std::wstring& name) {
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = FolderOf(target) + L".profile-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
           std::to_wstring(serial++) + L".tmp";
    Handle temp(::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (temp.valid() || ::GetLastError() != ERROR_FILE_EXISTS) return temp;
  }
  return Handle();
}

enum class Replaced { kDone, kFailed, kNotHere };

// Writes `content` to a temporary file beside `target` and puts it in the
// old file's place: ReplaceFile for an existing file, which keeps its
// attributes, security and creation time, a rename for a new one. kNotHere,
// with nothing changed, when the folder takes no new file or the old file
// cannot be replaced keeping what it is.
Replaced ReplaceThroughTemporary(const std::wstring& target, const BY_HANDLE_FILE_INFORMATION* original,
                                 const std::string& content) {
  std::wstring temp_name;
  Handle temp = CreateTemporary(target, temp_name);
  if (!temp.valid()) {
    const DWORD error = ::GetLastError();
    return error == ERROR_ACCESS_DENIED || error == ERROR_FILENAME_EXCED_RANGE ? Replaced::kNotHere : Replaced::kFailed;
  }
  const bool written = WriteAllAt(temp.get(), content, 0) && ::FlushFileBuffers(temp.get()) && temp.Close();
  if (written && original == nullptr) {
    // No MOVEFILE_REPLACE_EXISTING: what appeared there meanwhile (a link
    // leading nowhere) is not overwritten.
    if (::MoveFileExW(temp_name.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
      return Replaced::kDone;
    }
  } else if (written) {
    ::SetFileAttributesW(temp_name.c_str(), original->dwFileAttributes & kKeptAttributes);
    if (::ReplaceFileW(target.c_str(), temp_name.c_str(), nullptr, 0, nullptr, nullptr)) {
      return Replaced::kDone;
    }
    // Where the replace failed after the old file was taken away, the new
    // file goes to its name.
    if (!MayExist(target)) {
      if (::MoveFileExW(temp_name.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        return Replaced::kDone;
      }
      return Replaced::kFailed;  // the temporary file is the only copy now: kept
    }
    ::DeleteFileW(temp_name.c_str());
    return Replaced::kNotHere;
  }
  ::DeleteFileW(temp_name.c_str());
  return Replaced::kFailed;
}

// Grows the file first, so that a full disk fails before any old byte is
// overwritten; then writes over the old bytes and cuts off what is left.
bool RewriteInPlace(HANDLE file, ULONGLONG old_size, const std::string& content) {
  const std::string_view bytes(content);
  const ULONGLONG new_size = bytes.size();
  if (new_size > old_size && !WriteAllAt(file, bytes.substr(static_cast<std::size_t>(old_size)), old_size)) {
    SetSize(file, old_size);  // the old bytes themselves are untouched
    return false;
  }
  const std::size_t overwritten = static_cast<std::size_t>(std::min(old_size, new_size));
  return WriteAllAt(file, bytes.substr(0, overwritten), 0) && SetSize(file, new_size) && ::FlushFileBuffers(file);
}

}  // namespace

FileReadResult ReadWholeFile(const std::string& path, std::string& content) {
  const std::wstring wide = WidePath(path);
  // Looked at before opening: opening a folder or a device is no reading.
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return IsMissing(::GetLastError()) ? FileReadResult::kMissing : FileReadResult::kFailed;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileReadResult::kFailed;
  Handle file(
      ::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    // A link whose target is missing.
    return IsMissing(::GetLastError()) ? FileReadResult::kMissing : FileReadResult::kFailed;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!IsRegularFile(file.get(), info)) return FileReadResult::kFailed;
  content.clear();
  char buffer[8192];
  for (;;) {
    DWORD count = 0;
    if (!::ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr)) {
      return FileReadResult::kFailed;
    }
    if (count == 0) return FileReadResult::kRead;
    content.append(buffer, count);
  }
}

bool ReplaceWholeFile(const std::string& path, const std::string& content) {
  const std::wstring wide = WidePath(path);
  // Opened through any link, so that the file written is the link's target.
  Handle file = OpenForWriting(wide);
  if (!file.valid()) {
    return ::GetLastError() == ERROR_FILE_NOT_FOUND &&
           ReplaceThroughTemporary(wide, nullptr, content) == Replaced::kDone;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!IsRegularFile(file.get(), info)) return false;
  // A read-only file is not written, even by those whom the system would let.
  if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return false;
  if (info.nNumberOfLinks == 1) {
    const std::wstring target = FinalPath(file.get(), wide);
    file.Close();
    const Replaced result = ReplaceThroughTemporary(target, &info, content);
    if (result != Replaced::kNotHere) return result == Replaced::kDone;
    file = OpenForWriting(target);
    if (!file.valid() || !IsRegularFile(file.get(), info)) return false;
  }
  return RewriteInPlace(file.get(), SizeOf(info), content);
}

}  // namespace lunesk

#include "platform/sys/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

#include "platform/sys/file_descriptor.h"
#include "platform/sys/link_target.h"

namespace lunesk {

namespace {

// Opening never waits (a FIFO would, for a writer) and never makes a
// terminal the controlling one.
constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

bool WriteAllAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return true;
}

// The umask without changing it: the kernel reports it in the status file.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string field;
  while (status >> field) {
    if (field == "Umask:") {
      std::string octal;
      status >> octal;
      return static_cast<mode_t>(std::strtoul(octal.c_str(), nullptr, 8));
    }
  }
  return 022;
}

// The old file's owner and group. False when they cannot be given: only
// root may give a file away.
bool GiveOwner(int fd, const struct stat* original) {
  return original == nullptr || ::fchown(fd, original->st_uid, original->st_gid) == 0;
}

// The old file's mode, or a fresh file's. Given after the bytes are written:
// a write by anyone but root clears the set-ID bits.
bool GiveMode(int fd, const struct stat* original) {
  return ::fchmod(fd, original ? original->st_mode & 07777 : 0666 & ~CurrentUmask()) == 0;
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the rename itself durable; a failure here loses nothing already
// written, so it is not reported.
void SyncDirectory(const std::string& directory) {
  FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

enum class Replaced { kDone, kFailed, kNotHere };

// Errors that say this folder or file cannot be replaced by this user,
// while the file itself may still be written. A name too long for a
// temporary file beside it is one of them.
bool RefusedHere(int error) { return error == EACCES || error == EPERM || error == EBUSY || error == ENAMETOOLONG; }

// A short name of its own in the target's folder: the target's name with a
// suffix would go over the limit of 255 bytes for names near it.
std::string TemporaryNameBeside(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  return folder + ".profile-XXXXXX";
}

// Writes `content` to a temporary file beside `target`, gives it the old
// file's attributes, syncs it and renames it over `target`. kNotHere, with
// nothing changed, when that cannot be done without changing what the file is.
Replaced ReplaceThroughTemporary(const std::string& target, const struct stat* original, const std::string& content) {
  std::string temp_name = TemporaryNameBeside(target);
  FileDescriptor temp(::mkostemp(temp_name.data(), O_CLOEXEC));
  if (!temp.valid()) return RefusedHere(errno) ? Replaced::kNotHere : Replaced::kFailed;
  Replaced result = Replaced::kFailed;
  if (!GiveOwner(temp.get(), original)) {
    result = Replaced::kNotHere;
  } else if (WriteAllAt(temp.get(), content, 0) && GiveMode(temp.get(), original) && ::fsync(temp.get()) == 0 &&
             temp.Close()) {
    if (::rename(temp_name.c_str(), target.c_str()) == 0) {
      SyncDirectory(DirectoryOf(target));
      return Replaced::kDone;
    }
    if (RefusedHere(errno)) result = Replaced::kNotHere;
  }
  ::unlink(temp_name.c_str());
  return result;
}

// Grows the file first, so that a full disk fails before any old byte is
// overwritten; then writes over the old bytes and cuts off what is left.
bool RewriteInPlace(FileDescriptor& file, const struct stat& original, const std::string& content) {
  const std::string_view bytes(content);
  const off_t old_size = original.st_size;
  const off_t new_size = static_cast<off_t>(bytes.size());
  if (new_size > old_size && !WriteAllAt(file.get(), bytes.substr(static_cast<std::size_t>(old_size)), old_size)) {
    if (::ftruncate(file.get(), old_size) != 0) {
      // Nothing more to do: the old bytes themselves are untouched.
    }
    return false;
  }
  const std::size_t overwritten = static_cast<std::size_t>(std::min(old_size, new_size));
  if (!WriteAllAt(file.get(), bytes.substr(0, overwritten), 0) || ::ftruncate(file.get(), new_size) != 0) {
    return false;
  }
  // Set-ID bits the write cleared come back where the user owns the file.
  if (::fchmod(file.get(), original.st_mode & 07777) != 0) {
    // Someone else's file: its mode is not this user's to set.
  }
  return ::fsync(file.get()) == 0 && file.Close();
}

}  // namespace

FileReadResult ReadWholeFile(const std::string& path, std::string& content) {
  // Looked at before opening: opening a device can act on it (a serial line
  // raises its modem lines).
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    return errno == ENOENT ? FileReadResult::kMissing : FileReadResult::kFailed;
  }
  if (!S_ISREG(st.st_mode)) return FileReadResult::kFailed;
  FileDescriptor file(::open(path.c_str(), O_RDONLY | kOpenFlags));
  if (!file.valid()) return errno == ENOENT ? FileReadResult::kMissing : FileReadResult::kFailed;
  // Looked at again: the path may name something else by now.
  if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return FileReadResult::kFailed;
  content.clear();
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FileReadResult::kFailed;
    if (n == 0) return FileReadResult::kRead;
    content.append(buffer, static_cast<std::size_t>(n));
  }
}

bool ReplaceWholeFile(const std::string& path, const std::string& content) {
  const std::optional<std::string> target = FinalLinkTarget(path);
  if (!target) return false;
  struct stat st {};
  if (::lstat(target->c_str(), &st) != 0) {
    return errno == ENOENT && ReplaceThroughTemporary(*target, nullptr, content) == Replaced::kDone;
  }
  if (!S_ISREG(st.st_mode)) return false;
  // Opening for writing is the question whether this user may write it.
  FileDescriptor file(::open(target->c_str(), O_WRONLY | kOpenFlags));
  if (!file.valid() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (st.st_nlink == 1) {
    Replaced result = ReplaceThroughTemporary(*target, &st, content);
    if (result != Replaced::kNotHere) return result == Replaced::kDone;
  }
  return RewriteInPlace(file, st, content);
}

}  // namespace lunesk

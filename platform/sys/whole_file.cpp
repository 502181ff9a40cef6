/*
 * Reads a file into a string, and replaces one by renaming a temporary file over it.
 * ReplaceWholeFile resolves links first, then copies attributes, writes, syncs, closes and
 * renames, in that order, so the target's name never leads to half-written content. A failed
 * write, sync, close or rename removes the temporary file and returns false.
 */
#include "platform/sys/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closing can report a delayed write error, so its result counts.
  bool Close() {
    int fd = fd_;
    // Cleared before closing, so that the destructor does not close the same number again, even
    // when close reports an error.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// One write may take only part of the bytes, so the loop goes on from done. An interrupted call is
// retried; a zero result counts as failure rather than looping forever.
bool WriteAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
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

// The old file's mode and owner, or a fresh file's mode.
void CopyAttributes(int fd, const std::string& original) {
  struct stat st {};
  if (::stat(original.c_str(), &st) != 0) {
    ::fchmod(fd, 0666 & ~CurrentUmask());
    return;
  }
  // The owner goes first because changing it can clear the set-user-ID and set-group-ID bits,
  // which the fchmod below sets again.
  if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
    // Not allowed for someone else's file; the mode is what matters.
  }
  ::fchmod(fd, st.st_mode & 07777);
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string ResolveLink(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  // realpath also fails for a file not created yet; the path is then used as given.
  if (resolved == nullptr) return path;
  std::string target = resolved;
  std::free(resolved);
  return target;
}

// Makes the rename itself durable; a failure here loses nothing already
// written, so it is not reported.
void SyncDirectory(const std::string& directory) {
  FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

FileReadResult ReadWholeFile(const std::string& path, std::string& content) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    return errno == ENOENT ? FileReadResult::kMissing : FileReadResult::kFailed;
  }
  // Cleared only after a successful open: a missing file leaves content alone, while a read error
  // can leave part of the file in it.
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
  const std::string target = ResolveLink(path);
  const std::string directory = DirectoryOf(target);
  // Placed beside the target, as rename cannot cross file systems; mkostemp fills in the X's in
  // this string.
  std::string temp_name = target + ".XXXXXX";
  FileDescriptor temp(::mkostemp(temp_name.data(), O_CLOEXEC));
  if (temp.get() < 0) return false;
  CopyAttributes(temp.get(), target);
  bool ok = WriteAll(temp.get(), content) && ::fsync(temp.get()) == 0;
  // Close stands first so that it runs even after a failed write.
  ok = temp.Close() && ok;
  if (ok) ok = ::rename(temp_name.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp_name.c_str());
    return false;
  }
  SyncDirectory(directory);
  return true;
}

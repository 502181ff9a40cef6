#include "platform/serial/posix/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace lunesk {

namespace {

// A look before the open keeps a device in its place from being opened at
// all (opening a tty can raise its modem lines); the check after it
// catches one swapped in between.
bool LooksRegular(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int OpenForReading(const std::string& path) {
  int fd;
  do fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

std::string ReadUpTo(int fd, size_t most) {
  std::string text(most, '\0');
  size_t got = 0;
  while (got < most) {
    const ssize_t n = read(fd, text.data() + got, most - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  return text;
}

}  // namespace

std::string ReadSmallFile(const std::string& path, size_t most) {
  if (!LooksRegular(path)) return "";
  const int fd = OpenForReading(path);
  if (fd < 0) return "";
  struct stat st;
  const std::string text = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ReadUpTo(fd, most) : "";
  close(fd);
  return text;
}

}  // namespace lunesk

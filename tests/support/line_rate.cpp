// Alone in its file: the kernel's termios definitions clash with the C library's.
#include "tests/support/line_rate.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace lunesk {

int KernelOutputRate(int fd) {
  struct termios2 line;
  if (ioctl(fd, TCGETS2, &line) < 0) return -1;
  return static_cast<int>(line.c_ospeed);
}

}  // namespace lunesk

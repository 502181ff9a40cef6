// Kept apart: the kernel's termios definitions clash with the C library's.
#include <asm/termbits.h>
#include <sys/ioctl.h>

int KernelLineRate(int fd) {
  struct termios2 tio;
  if (ioctl(fd, TCGETS2, &tio) < 0) return -1;
  return static_cast<int>(tio.c_ospeed);
}

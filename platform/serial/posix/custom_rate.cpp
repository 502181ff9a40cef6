// Line rates through the kernel's termios2 interface (line_config.cpp).
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cerrno>

namespace lunesk {

int SetAnyLineRate(int fd, int rate) {
  struct termios2 tio;
  // Read first, so that all but the rate goes back as it was.
  if (ioctl(fd, TCGETS2, &tio) < 0) return errno;
  tio.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
  // BOTHER makes the driver take the numbers in c_ispeed and c_ospeed; the shifted copy does so
  // for input.
  tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  tio.c_ispeed = static_cast<speed_t>(rate);
  tio.c_ospeed = static_cast<speed_t>(rate);
  return ioctl(fd, TCSETS2, &tio) < 0 ? errno : 0;
}

int ReadLineRate(int fd, int* rate) {
  struct termios2 tio;
  if (ioctl(fd, TCGETS2, &tio) < 0) return errno;
  *rate = static_cast<int>(tio.c_ospeed);
  return 0;
}

}  // namespace lunesk

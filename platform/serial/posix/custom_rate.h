#pragma once

namespace lunesk {

// Line rates through the kernel's termios2 interface, which takes any rate
// in bits per second. Kept apart so that the kernel's termios definitions
// never meet the C library's.

// Sets input and output rate to `rate`. Returns 0 or errno.
int SetAnyLineRate(int fd, int rate);

// The output rate the driver reports into *rate. Returns 0 or errno.
int ReadLineRate(int fd, int* rate);

}  // namespace lunesk

#pragma once

namespace lunesk {

// The output speed the kernel holds for the line of `fd`, in bits per
// second, any value included; -1 when it cannot be read. Read here apart
// from the port's own read-back, so that a fault there cannot hide itself.
int KernelOutputRate(int fd);

}  // namespace lunesk

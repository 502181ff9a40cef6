#pragma once
// The output speed the kernel holds for the line of `fd`, in bits per
// second, any value included; -1 when it cannot be read.
int KernelOutputRate(int fd);

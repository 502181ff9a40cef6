#pragma once
// The X server the window is shown on, found through /proc, so that the
// work the window causes there can be counted beside its own.
#include <sys/types.h>

#include <optional>

namespace lunesk {

// The server of $DISPLAY when it runs on this machine (Xvfb, Xorg and the
// like); nothing when headless or when it cannot be found.
std::optional<pid_t> FindXServer();

// CPU seconds that process `pid` has used, all its threads; negative when
// it cannot be read.
double ProcessCpuSecondsOf(pid_t pid);

}  // namespace lunesk

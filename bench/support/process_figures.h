#pragma once
// Figures of this process that every benchmark prints.
#include <time.h>

#include <cstdlib>
#include <fstream>
#include <string>

// CPU seconds of this process, all threads, which other work on a shared
// machine does not inflate.
inline double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

// The most resident memory this process has had, in KiB.
inline long PeakKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

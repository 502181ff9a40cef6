#pragma once
// One benchmark run: a fresh main window connected to a pseudo-terminal
// whose far end streams `total` bytes of `shape`.
#include <cstddef>

#include "bench/receive/stream_source.h"

struct RunPlan {
  const char* name;
  Shape shape;
  std::size_t total;
  unsigned bytes_per_second;  // 0: as fast as the line takes them
};

// Prints the run's figures; the process exit code (0 when every byte was
// shown in order).
int RunReceive(const RunPlan& run);

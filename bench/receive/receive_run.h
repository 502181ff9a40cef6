#pragma once
// One benchmark run in a fresh main window connected to a pseudo-terminal:
// a stream whose far end sends `total` bytes of `shape` at `pace`, or the
// connected window left idle.
#include <cstddef>

#include "bench/receive/stream_source.h"

namespace lunesk {

struct RunPlan {
  const char* name;
  Shape shape;
  std::size_t total;
  FeedPace pace;  // chunk 0: a flood, as fast as the line takes it
};

// Prints the run's figures; the process exit code (0 when every byte was
// shown in order).
int RunReceive(const RunPlan& run);

// Connects, lets the window settle, and prints the voluntary context
// switches of all its threads over `seconds` with nothing arriving.
int RunIdle(int seconds);

// The connected window's GUI thread woken once a frame with nothing
// to read or show: what the waking alone costs on this machine, beside
// which the device feeds' figures read. Prints its share of one core.
int RunTickFloor(int seconds);

}  // namespace lunesk

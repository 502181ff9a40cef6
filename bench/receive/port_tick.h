#pragma once
// The serial port's stream tick, from a file of its own: the port's pacing
// names clash with the benchmark's stream pace.
#include <chrono>

namespace lunesk {

std::chrono::microseconds PortStreamTick();

}  // namespace lunesk

#include "bench/receive/port_tick.h"

#include "platform/serial/input_pacing.h"

std::chrono::microseconds PortStreamTick() { return kStreamTick; }

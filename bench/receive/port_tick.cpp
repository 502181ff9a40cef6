/*
 * Passes on kStreamTick from the serial input pacing as microseconds.
 */
#include "bench/receive/port_tick.h"

#include "platform/serial/input_pacing.h"

namespace lunesk {

std::chrono::microseconds PortStreamTick() { return kStreamTick; }

}  // namespace lunesk

#pragma once
// How the event thread moves input from a COM port into the input queue,
// at the pace input_pacing.h sets.
#include <windows.h>

#include "platform/serial/input_pacing.h"

namespace lunesk {

class SessionState;

// Reads what waits in the driver's queue, without waiting for more, for at
// most `budget` while more keeps coming.
ReadResult ReadWaiting(SessionState& state, HANDLE device, std::chrono::microseconds budget = kReadBudget);

// The first byte of a batch has come: reads what waits and, unless that
// was a flood, what else comes within the gathering time.
ReadResult Gather(SessionState& state, HANDLE device, HANDLE stop);

// Waits one stream tick, then reads what waits.
ReadResult Tick(SessionState& state, HANDLE device, HANDLE stop);

}  // namespace lunesk

#pragma once
// Moves what a device holds into the session's input queue, without
// waiting. The event thread reads this way, and the GUI thread while it has
// the stream ticks (gui_ticks.h).
#include <chrono>

#include "platform/serial/input_pacing.h"

namespace lunesk {

class SessionState;

// Reads until the device has nothing more, the queue is full, or `budget`
// has passed while bytes keep coming. On ReadResult::Gone, `error` holds the
// read's errno, or 0 when the device went away (end of file, EIO).
ReadResult ReadIntoQueue(SessionState& state, int fd, int& error, std::chrono::microseconds budget = kReadBudget);

}  // namespace lunesk

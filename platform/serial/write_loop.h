#pragma once
// The write thread: moves queued bytes to the device in order.
#include <thread>

namespace lunesk {

class SessionState;

// Starts the thread on `fd`, which stays the same for its life: it ends
// before the event thread lets the device go. `state` must outlive it.
std::thread StartWriteThread(SessionState& state, int fd, int stop_fd);

}  // namespace lunesk

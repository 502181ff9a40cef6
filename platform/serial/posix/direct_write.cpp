/*
 * Writes one byte straight to a non-blocking descriptor, sleeping in poll while the output is
 * full, until a deadline fixed at the start.
 */
#include "platform/serial/direct_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/serial/comm_error.h"

namespace lunesk {

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
  // Rounds down: 0.9 ms left counts as 0 and ends the wait.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

void WriteByteNow(DeviceHandle device, unsigned char byte, int timeout_ms) {
  const int fd = static_cast<int>(device);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const ssize_t n = write(fd, &byte, 1);
    if (n == 1) return;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) RaiseSystemError("Write error", errno);
    pollfd pfd{fd, POLLOUT, 0};
    const int left = MillisecondsLeft(deadline);
    // The write comes before this check, so even a timeout of 0 gets one try. An interrupted poll
    // returns -1 and loops with the same deadline.
    if (left == 0 || poll(&pfd, 1, left) == 0) throw EVaCommError("Output buffer is full. Please check comm status.");
  }
}

}  // namespace lunesk

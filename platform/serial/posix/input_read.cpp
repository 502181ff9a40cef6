#include "platform/serial/input_read.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/serial/session_state.h"

namespace lunesk {

namespace {

// All that a tty's input buffer holds (4 KiB).
constexpr size_t kReadChunk = 4096;
// A read that takes this much finds the tty's buffer (nearly) full, which
// a line of 3 Mbaud does not fill in a stream tick: the input is a flood,
// which is read on without pause.
constexpr size_t kFloodRead = 4000;

using Clock = std::chrono::steady_clock;

}  // namespace

ReadResult ReadIntoQueue(SessionState& state, int fd, int& error, std::chrono::microseconds budget) {
  char buffer[kReadChunk];
  bool got = false;
  bool filled = false;
  const Clock::time_point budget_end = Clock::now() + budget;
  for (;;) {
    const size_t room = state.InputRoom();
    if (room == 0) return ReadResult::Full;
    if (got && Clock::now() >= budget_end) return filled ? ReadResult::Flood : ReadResult::Trickle;
    const ssize_t n = read(fd, buffer, std::min(room, sizeof buffer));
    if (n > 0) {
      state.AddInput(buffer, static_cast<size_t>(n));
      got = true;
      filled = filled || static_cast<size_t>(n) >= kFloodRead;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
      return filled ? ReadResult::Flood : got ? ReadResult::Trickle : ReadResult::Nothing;
    error = (n < 0 && errno != EIO) ? errno : 0;  // end of file and EIO: unplugged
    return ReadResult::Gone;
  }
}

}  // namespace lunesk

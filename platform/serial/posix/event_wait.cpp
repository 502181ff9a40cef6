/*
 * Sleeps in one poll on the stop signal, the wake signal and one further descriptor, and reports
 * which of them ended the wait.
 */
#include "platform/serial/event_wait.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/serial/session_signals.h"

namespace lunesk {

WaitEnd Wait(const SessionSignals& signals, int other, int timeout_ms) {
  const int wake_fd = signals.WakeFd();
  // poll skips a negative descriptor, so with `other` at -1 neither ready nor hang_up is set from
  // it.
  pollfd fds[3] = {{signals.StopFd(), POLLIN, 0}, {wake_fd, POLLIN, 0}, {other, POLLIN, 0}};
  int n;
  while ((n = poll(fds, 3, timeout_ms)) < 0) {
    if (errno != EINTR) return {.hang_up = true};
  }
  // Drained so that the next poll can sleep again.
  if (fds[1].revents) {
    uint64_t count;
    while (read(wake_fd, &count, sizeof count) < 0 && errno == EINTR) {
    }
  }
  WaitEnd end;
  end.stop = fds[0].revents != 0;
  end.woken = fds[1].revents != 0;
  end.ready = (fds[2].revents & POLLIN) != 0;
  end.hang_up = (fds[2].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  end.timed_out = n == 0;
  return end;
}

}  // namespace lunesk

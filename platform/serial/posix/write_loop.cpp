// The write thread: moves queued bytes to the device in order, waiting in
// poll while the device takes no more. A failed write leaves its bytes
// queued, so a lasting fault ends in the full-queue error.
#include "platform/serial/write_loop.h"

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/serial/session_state.h"

namespace lunesk {

namespace {

constexpr size_t kChunk = 1024;

// Waits until the device takes bytes again; false when the port is closing
// or the device is gone.
bool WaitWritable(int fd, int stop_fd) {
  pollfd fds[2] = {{fd, POLLOUT, 0}, {stop_fd, POLLIN, 0}};
  for (;;) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (fds[1].revents) return false;
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return false;
    if (fds[0].revents & POLLOUT) return true;
  }
}

// Writes what it can of `chunk`; false when the thread should end.
bool WriteSome(SessionState& state, int fd, int stop_fd, const std::vector<unsigned char>& chunk) {
  for (;;) {
    const ssize_t n = write(fd, chunk.data(), chunk.size());
    if (n > 0) {
      state.Written(static_cast<size_t>(n));
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return WaitWritable(fd, stop_fd);
    return false;
  }
}

void RunWriteLoop(SessionState& state, int fd, int stop_fd) {
  pthread_setname_np(pthread_self(), "serial writer");  // as tools such as top show it
  for (;;) {
    const std::vector<unsigned char> chunk = state.NextChunk(kChunk);
    if (chunk.empty() || !WriteSome(state, fd, stop_fd, chunk)) break;
  }
  state.MarkWriterStopped();
}

}  // namespace

std::thread StartWriteThread(SessionState& state, int fd, int stop_fd) {
  return std::thread(RunWriteLoop, std::ref(state), fd, stop_fd);
}

}  // namespace lunesk

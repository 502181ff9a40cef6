// The write thread: moves queued bytes to the device in order, waiting in
// poll while the device takes no more. A failed write leaves its bytes
// queued, so a lasting fault ends in the full-queue error.
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>

#include "platform/serial/port_session.h"

namespace {

constexpr size_t kChunk = 1024;

// Waits until the device takes bytes again; false when the port is closing
// or the device is gone.
bool WaitWritable(int fd, int stopFd) {
  pollfd fds[2] = {{fd, POLLOUT, 0}, {stopFd, POLLIN, 0}};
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

// Waits for queued bytes and copies them; empty when the thread should end.
std::vector<unsigned char> NextChunk(PortSession& s) {
  std::unique_lock<std::mutex> lock(s.mutex);
  s.changed.wait(lock, [&] { return s.closed || s.hungUp || !s.queue.Empty(); });
  if (s.closed || s.hungUp) return {};
  return s.queue.Front(kChunk);
}

void Written(PortSession& s, size_t count) {
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queue.Drop(count);
  }
  s.changed.notify_all();
}

// Writes what it can of `chunk`; false when the thread should end.
bool WriteSome(PortSession& s, int fd, const std::vector<unsigned char>& chunk) {
  for (;;) {
    const ssize_t n = write(fd, chunk.data(), chunk.size());
    if (n > 0) {
      Written(s, static_cast<size_t>(n));
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return WaitWritable(fd, s.stopFd);
    return false;
  }
}

}  // namespace

void RunWriteLoop(std::shared_ptr<PortSession> session) {
  pthread_setname_np(pthread_self(), "serial writer");  // as tools such as top show it
  PortSession& s = *session;
  const int fd = s.fd;  // only the event thread changes it, and only after this thread ends
  for (;;) {
    const std::vector<unsigned char> chunk = NextChunk(s);
    if (chunk.empty() || !WriteSome(s, fd, chunk)) break;
  }
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.writerDone = true;
  }
  s.changed.notify_all();
}

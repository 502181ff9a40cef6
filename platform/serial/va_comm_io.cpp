// The component's data operations: queueing a byte and reading what waits.
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/serial/comm_error.h"
#include "platform/serial/direct_write.h"
#include "platform/serial/port_session.h"
#include "platform/serial/va_comm.h"

namespace {

const char kQueueFull[] = "Output buffer is full. Please check comm status.";

// Reads up to `count` bytes without waiting. Stops early when the device
// has gone (end of file or EIO) and records that for the event thread.
std::string ReadWaiting(PortSession& s, int count) {
  std::string bytes(static_cast<size_t>(count), '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = read(s.fd, bytes.data() + got, bytes.size() - got);
    if (n > 0) {
      got += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;
    } else if (n == 0 || errno == EIO) {
      s.deviceGone = true;
      break;
    } else {
      RaiseSystemError("Read error", errno);
    }
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace

bool TVaComm::WriteChar(unsigned char c) {
  if (!session_) return false;
  PortSession& s = *session_;
  std::unique_lock<std::mutex> lock(s.mutex);
  if (directWrite_) {
    if (s.fd < 0) throw EVaCommError(kQueueFull);
    WriteByteNow(s.fd, c, buffers_.WriteTimeout);
    return true;
  }
  const auto timeout = std::chrono::milliseconds(buffers_.WriteTimeout);
  if (!s.changed.wait_for(lock, timeout, [&] { return !s.queue.Full(); }))
    throw EVaCommError(kQueueFull);
  s.queue.Push(c);
  lock.unlock();
  s.changed.notify_all();
  return true;
}

std::string TVaComm::ReadText() {
  if (!session_) return "";
  PortSession& s = *session_;
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.fd < 0) return "";
  int count = 0;
  if (ioctl(s.fd, FIONREAD, &count) < 0) RaiseSystemError("Error retrieving statistics", errno);
  if (count <= 0) return "";
  return ReadWaiting(s, count);
}

// The component's data operations: queueing a byte and reading what waits.
#include <chrono>

#include "platform/serial/comm_error.h"
#include "platform/serial/direct_write.h"
#include "platform/serial/port_session.h"
#include "platform/serial/va_comm.h"

namespace {

const char kQueueFull[] = "Output buffer is full. Please check comm status.";

}  // namespace

bool TVaComm::WriteChar(unsigned char c) {
  if (!session_) return false;
  PortSession& s = *session_;
  std::unique_lock<std::mutex> lock(s.mutex);
  // While the device is away, writes go nowhere, as on a closed port.
  if (s.hungUp) return false;
  if (directWrite_) {
    WriteByteNow(s.fd, c, buffers_.WriteTimeout);
    return true;
  }
  const auto timeout = std::chrono::milliseconds(buffers_.WriteTimeout);
  if (!s.changed.wait_for(lock, timeout, [&] { return !s.queue.Full() || s.hungUp; }))
    throw EVaCommError(kQueueFull);
  if (s.hungUp) return false;
  s.queue.Push(c);
  lock.unlock();
  s.changed.notify_all();
  return true;
}

std::string TVaComm::ReadText() {
  if (!session_) return "";
  PortSession& s = *session_;
  std::string bytes;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    bytes.swap(s.input);
  }
  // A full queue had stopped the event thread reading the device.
  if (bytes.size() >= kInputLimit) WakeEventThread(s);
  return bytes;
}

int TVaComm::InQueue() const {
  if (!session_) return 0;
  std::lock_guard<std::mutex> lock(session_->mutex);
  return static_cast<int>(session_->input.size());
}

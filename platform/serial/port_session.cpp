#include "platform/serial/port_session.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "platform/serial/device_open.h"
#include "platform/serial/line_config.h"

namespace {

void SignalStop(PortSession& s) {
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.closed = true;
  }
  s.changed.notify_all();
  const uint64_t one = 1;
  while (write(s.stopFd, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void JoinThreads(PortSession& s) {
  if (s.eventThread.joinable()) s.eventThread.join();
  if (s.writeThread.joinable()) s.writeThread.join();
}

}  // namespace

std::shared_ptr<PortSession> StartSession(int fd, GuiThread& gui, size_t queueSize,
                                          std::function<void(int)> announce) {
  auto session = std::make_shared<PortSession>(fd, gui, queueSize);
  session->announce = std::move(announce);
  session->stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (session->stopFd < 0) throw std::system_error(errno, std::generic_category());
  try {
    session->eventThread = std::thread(RunEventLoop, session);
    session->writeThread = std::thread(RunWriteLoop, session);
  } catch (...) {
    SignalStop(*session);
    JoinThreads(*session);
    close(session->stopFd);
    throw;
  }
  return session;
}

void StopSession(PortSession& s) {
  SignalStop(s);
  JoinThreads(s);
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.fd >= 0) {
    DiscardPendingOutput(s.fd);
    ReleaseDevice(s.fd);
    s.fd = -1;
  }
  close(s.stopFd);
  s.stopFd = -1;
}

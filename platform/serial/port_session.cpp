#include "platform/serial/port_session.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "platform/serial/device_open.h"
#include "platform/serial/line_config.h"

namespace {

void Signal(int eventFd) {
  const uint64_t one = 1;
  while (write(eventFd, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void SignalStop(PortSession& s) {
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.closed = true;
  }
  s.changed.notify_all();
  Signal(s.stopFd);
}

int NewEventFd() {
  const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd < 0) throw std::system_error(errno, std::generic_category());
  return fd;
}

void CloseEventFds(PortSession& s) {
  if (s.stopFd >= 0) close(s.stopFd);
  if (s.wakeFd >= 0) close(s.wakeFd);
  s.stopFd = s.wakeFd = -1;
}

// The event thread first: it starts a new write thread when the device returns.
void JoinThreads(PortSession& s) {
  if (s.eventThread.joinable()) s.eventThread.join();
  if (s.writeThread.joinable()) s.writeThread.join();
}

}  // namespace

std::shared_ptr<PortSession> StartSession(int fd, GuiThread& gui, size_t queueSize, DeviceSetup setup,
                                          std::function<void(int)> announce) {
  auto session = std::make_shared<PortSession>(fd, gui, queueSize, std::move(setup));
  session->announce = std::move(announce);
  try {
    session->stopFd = NewEventFd();
    session->wakeFd = NewEventFd();
  } catch (...) {
    CloseEventFds(*session);
    throw;
  }
  try {
    // The write thread first: the event thread reads writeThread (to join
    // it after a hang-up), so it must be stored before that thread starts.
    session->writeThread = std::thread(RunWriteLoop, session);
    session->eventThread = std::thread(RunEventLoop, session);
  } catch (...) {
    SignalStop(*session);
    JoinThreads(*session);
    CloseEventFds(*session);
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
  CloseEventFds(s);
}

void WakeEventThread(PortSession& s) { Signal(s.wakeFd); }

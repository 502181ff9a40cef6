// The event thread: sleeps in poll until the device has input or goes
// away. Input is counted here and announced on the GUI thread, and the next
// wait begins only once that announcement has been handled, so handlers run
// one at a time. Input stays readable until a handler reads it.
#include <poll.h>
#include <sys/ioctl.h>

#include <cerrno>

#include "platform/serial/comm_error.h"
#include "platform/serial/device_open.h"
#include "platform/serial/port_session.h"

namespace {

enum class PortEvent { Stop, Input, HangUp };

PortEvent WaitForPort(int fd, int stopFd) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
  for (;;) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return PortEvent::HangUp;
    }
    if (fds[1].revents) return PortEvent::Stop;
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return PortEvent::HangUp;
    if (fds[0].revents & POLLIN) return PortEvent::Input;
  }
}

// Runs `work` on the GUI thread and waits until it has run or the port
// closes. Errors escaping `work` go to the error display. False once closed.
bool RunOnGuiThread(const std::shared_ptr<PortSession>& session, std::function<void()> work) {
  PortSession& s = *session;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.handoffPending = true;
  }
  s.gui.Post([session, work = std::move(work)] {
    PortSession& s = *session;
    if (s.closed) return;  // closed is only ever set on this thread
    try {
      work();
    } catch (const std::exception& error) {
      s.gui.ShowException(error);
    } catch (...) {
      s.gui.ShowException(EVaCommError("Unknown error in a port event handler"));
    }
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      s.handoffPending = false;
    }
    s.changed.notify_all();
  });
  std::unique_lock<std::mutex> lock(s.mutex);
  s.changed.wait(lock, [&] { return !s.handoffPending || s.closed; });
  return !s.closed;
}

// Announces waiting input; false once the port closes.
bool AnnounceInput(const std::shared_ptr<PortSession>& session, int fd) {
  int count = 0;
  if (ioctl(fd, FIONREAD, &count) < 0) {
    const std::string message = SystemErrorText("Error retrieving statistics", errno);
    return RunOnGuiThread(session, [message] { throw EVaCommError(message); });
  }
  if (count <= 0) return true;
  return RunOnGuiThread(session, [session, count] { session->announce(count); });
}

// Lets go of a device that went away, so that it can come back under its
// old name. The write thread must be out of its way first.
void ReleaseAfterHangUp(PortSession& s) {
  std::unique_lock<std::mutex> lock(s.mutex);
  s.hungUp = true;
  s.changed.notify_all();
  s.changed.wait(lock, [&] { return s.writerDone; });
  ReleaseDevice(s.fd);
  s.fd = -1;
}

bool DeviceGone(PortSession& s) {
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.deviceGone;
}

}  // namespace

void RunEventLoop(std::shared_ptr<PortSession> session) {
  PortSession& s = *session;
  const int fd = s.fd;  // this thread is the only one that changes it
  for (;;) {
    const PortEvent event = WaitForPort(fd, s.stopFd);
    if (event == PortEvent::Stop) return;
    if (event == PortEvent::HangUp) break;
    if (!AnnounceInput(session, fd)) return;
    if (DeviceGone(s)) break;
  }
  ReleaseAfterHangUp(s);
}

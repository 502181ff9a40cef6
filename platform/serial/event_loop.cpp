// The event thread: sleeps in poll until the device has input or goes away,
// moves input into the session's input queue and announces it on the GUI
// thread. One announcement is out at a time: the next is made only once the
// handler has run, and only when bytes came since the last one, so a
// handler that reads nothing is not called again and again. While the
// handler runs, input goes on flowing into the queue.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/serial/comm_error.h"
#include "platform/serial/device_open.h"
#include "platform/serial/port_session.h"

namespace {

constexpr size_t kReadChunk = 64 * 1024;

struct Wakening {
  bool stop = false;
  bool input = false;
  bool hangUp = false;
};

// Waits for the stop or wake descriptors, and for `fd` unless it is -1.
Wakening WaitForPort(int fd, int stopFd, int wakeFd) {
  pollfd fds[3] = {{stopFd, POLLIN, 0}, {wakeFd, POLLIN, 0}, {fd, POLLIN, 0}};
  while (poll(fds, 3, -1) < 0) {
    if (errno != EINTR) return {.hangUp = true};
  }
  if (fds[1].revents) {
    uint64_t count;
    while (read(wakeFd, &count, sizeof count) < 0 && errno == EINTR) {
    }
  }
  Wakening w;
  w.stop = fds[0].revents != 0;
  w.input = (fds[2].revents & POLLIN) != 0;
  w.hangUp = (fds[2].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  return w;
}

enum class ReadResult { Drained, Full, Gone };

// Reads what the device holds into the input queue, without waiting.
ReadResult ReadIntoQueue(PortSession& s, int fd, int& error) {
  char buffer[kReadChunk];
  for (;;) {
    size_t room;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      room = kInputLimit - std::min(kInputLimit, s.input.size());
    }
    if (room == 0) return ReadResult::Full;
    const ssize_t n = read(fd, buffer, std::min(room, sizeof buffer));
    if (n > 0) {
      std::lock_guard<std::mutex> lock(s.mutex);
      s.input.append(buffer, static_cast<size_t>(n));
      s.fresh = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return ReadResult::Drained;
    error = (n < 0 && errno != EIO) ? errno : 0;  // end of file and EIO: unplugged
    return ReadResult::Gone;
  }
}

// Hands an announcement of the queued input to the GUI thread, unless one is
// out already or nothing came since the last.
void Announce(const std::shared_ptr<PortSession>& session) {
  PortSession& s = *session;
  int count;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.handoffPending || !s.fresh || s.input.empty()) return;
    s.handoffPending = true;
    s.fresh = false;
    count = static_cast<int>(s.input.size());
  }
  s.gui.Post([session, count] {
    PortSession& s = *session;
    if (s.closed) return;  // closed is only ever set on this thread
    try {
      s.announce(count);
    } catch (const std::exception& error) {
      s.gui.ShowException(error);
    } catch (...) {
      s.gui.ShowException(EVaCommError("Unknown error in a port event handler"));
    }
    bool cameMeanwhile;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      s.handoffPending = false;
      cameMeanwhile = s.fresh;
    }
    // Bytes that came while the handler ran are announced now; otherwise the
    // event thread has nothing to do until the device or ReadText wakes it.
    if (cameMeanwhile) WakeEventThread(s);
  });
}

// Shows a read failure other than the device going away.
void ReportReadError(const std::shared_ptr<PortSession>& session, int error) {
  const std::string message = SystemErrorText("Read error", error);
  session->gui.Post([session, message] {
    if (!session->closed) session->gui.ShowException(EVaCommError(message));
  });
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

bool InputRoom(PortSession& s) {
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.input.size() < kInputLimit;
}

}  // namespace

void RunEventLoop(std::shared_ptr<PortSession> session) {
  PortSession& s = *session;
  int fd = s.fd;  // this thread is the only one that changes it
  for (;;) {
    const Wakening w = WaitForPort(fd >= 0 && InputRoom(s) ? fd : -1, s.stopFd, s.wakeFd);
    if (w.stop) return;
    bool gone = w.hangUp;
    if (w.input || w.hangUp) {
      int error = 0;
      if (ReadIntoQueue(s, fd, error) == ReadResult::Gone) {
        gone = true;
        if (error) ReportReadError(session, error);
      }
    }
    Announce(session);
    if (gone && fd >= 0) {
      ReleaseAfterHangUp(s);
      fd = -1;
    }
  }
}

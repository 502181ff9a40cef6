// The event thread: sleeps in poll until the device has input or goes away,
// moves input into the session's input queue and announces it on the GUI
// thread. After the first byte of a batch it sleeps a few milliseconds and
// reads what came meanwhile, so that bytes arriving close together make one
// announcement; while they keep coming it reads once per stream tick, and a
// flood is read on without pause. One announcement is out at a time:
// the next is made only once the handler has run, and only when bytes came since the last one, so a
// handler that reads nothing is not called again and again. While the
// handler runs, input goes on flowing into the queue.
//
// When the device goes away (an adapter pulled out), the thread reports it
// once, lets the device go and waits, asleep, for it to come back under the
// same port name; then it opens it again with the same settings and goes on.
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

#include "platform/serial/comm_error.h"
#include "platform/serial/device_open.h"
#include "platform/serial/device_setup.h"
#include "platform/serial/device_watch.h"
#include "platform/serial/port_session.h"

namespace {

// All that a tty's input buffer holds (4 KiB).
constexpr size_t kReadChunk = 4096;
// A read that takes this much, more than a line of 3 Mbaud brings in a
// stream tick, finds the tty's buffer (nearly) full: the input is a flood,
// which is read on without pause.
constexpr size_t kFloodRead = 3072;

// How long input is gathered after the first byte of a batch before it is
// announced, as an adapter's latency timer gathers it: single bytes that
// come close together cost one announcement, not one each.
constexpr std::chrono::microseconds kGatherTime(4000);

// While bytes keep coming, how often they are read and announced. Each tick
// wakes this thread and the GUI thread once, which on a steady stream is
// most of what receiving costs; a byte still reaches the window within
// about a tick, well within a frame or two of the terminal view.
constexpr std::chrono::microseconds kStreamTick(10000);

using Clock = std::chrono::steady_clock;

struct Wakening {
  bool stop = false;      // the port is being closed
  bool woken = false;     // the wake descriptor: input to announce
  bool ready = false;     // the other descriptor has something to read
  bool hangUp = false;    // the other descriptor hung up or failed
  bool timedOut = false;
};

// Sleeps until the stop, wake or `other` descriptor (skipped when -1) is
// ready, or `timeoutMs` passed (-1: no limit).
Wakening Wait(int stopFd, int wakeFd, int other, int timeoutMs) {
  pollfd fds[3] = {{stopFd, POLLIN, 0}, {wakeFd, POLLIN, 0}, {other, POLLIN, 0}};
  int n;
  while ((n = poll(fds, 3, timeoutMs)) < 0) {
    if (errno != EINTR) return {.hangUp = true};
  }
  if (fds[1].revents) {
    uint64_t count;
    while (read(wakeFd, &count, sizeof count) < 0 && errno == EINTR) {
    }
  }
  Wakening w;
  w.stop = fds[0].revents != 0;
  w.woken = fds[1].revents != 0;
  w.ready = (fds[2].revents & POLLIN) != 0;
  w.hangUp = (fds[2].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  w.timedOut = n == 0;
  return w;
}

enum class ReadResult {
  Nothing,  // the device had nothing to read
  Trickle,  // all read; no read nearly filled the buffer
  Flood,    // all read; some read (nearly) filled the buffer
  Full,     // the input queue is full
  Gone,     // the device went away
};

// Reads what the device holds into the input queue, without waiting.
ReadResult ReadIntoQueue(PortSession& s, int fd, int& error) {
  char buffer[kReadChunk];
  bool got = false;
  bool filled = false;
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

// Sleeps until `deadline` unless the port is being closed. The device is
// not watched meanwhile, so bytes arriving do not wake the thread.
void SleepUntil(Clock::time_point deadline, int stopFd) {
  pollfd stop{stopFd, POLLIN, 0};
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
    if (left.count() <= 0) return;
    const timespec wait{0, static_cast<long>(left.count())};  // below a second
    const int n = ppoll(&stop, 1, &wait, nullptr);
    if (n > 0 || (n < 0 && errno != EINTR)) return;
  }
}

// Moves input from the device into the input queue: what waits now, and,
// unless that was a flood, what else comes within the gathering time.
ReadResult Gather(PortSession& s, int fd, int& error) {
  const Clock::time_point deadline = Clock::now() + kGatherTime;
  const ReadResult first = ReadIntoQueue(s, fd, error);
  if (first != ReadResult::Trickle) return first;
  SleepUntil(deadline, s.stopFd);
  return ReadIntoQueue(s, fd, error);
}

// How the thread waits for the next input.
enum class Pace {
  Idle,      // asleep until the device has input: no wake-ups on a quiet line
  Ticking,   // bytes keep trickling in: read once every stream tick
  Flooding,  // the last read (nearly) filled the buffer: read on at once
};

Pace PaceAfter(ReadResult read) {
  switch (read) {
    case ReadResult::Trickle: return Pace::Ticking;
    case ReadResult::Flood: return Pace::Flooding;
    default: return Pace::Idle;
  }
}

// Waits as the pace says. While ticking, arrivals do not wake the thread:
// it sleeps one stream tick and then looks, so a steady trickle costs one
// wake-up per tick rather than one per arrival.
Wakening WaitAtPace(PortSession& s, int fd, Pace pace) {
  if (pace != Pace::Ticking) return Wait(s.stopFd, s.wakeFd, fd, -1);
  SleepUntil(Clock::now() + kStreamTick, s.stopFd);
  return Wait(s.stopFd, s.wakeFd, fd, 0);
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
// old name. The write thread must be out of its way first; what it had not
// sent is dropped, as a close drops it.
void ReleaseAfterHangUp(PortSession& s) {
  std::unique_lock<std::mutex> lock(s.mutex);
  s.hungUp = true;
  s.changed.notify_all();
  s.changed.wait(lock, [&] { return s.writerDone; });
  ReleaseDevice(s.fd);
  s.fd = -1;
  s.queue.Drop(s.queue.Size());
  lock.unlock();
  s.changed.notify_all();  // a write waiting for room gives up
  if (s.writeThread.joinable()) s.writeThread.join();
}

// Tells the user once that the device went away.
void ReportHangUp(const std::shared_ptr<PortSession>& session) {
  const DeviceSetup& setup = session->setup;  // the name and path never change
  const std::string message = setup.portName + " (" + setup.shownPath + ") was disconnected";
  session->gui.Post([session, message] {
    if (!session->closed) session->gui.ShowException(EVaCommError(message));
  });
}

// Opens the device again if it is back, and takes it into use: writes flow
// again. Returns the descriptor, or -1 when it is not back.
int Reopen(const std::shared_ptr<PortSession>& session) {
  PortSession& s = *session;
  {
    // Under the lock: the line settings may change meanwhile.
    std::lock_guard<std::mutex> lock(s.mutex);
    s.fd = ReopenDevice(s.setup);
    if (s.fd < 0) return -1;
    s.hungUp = false;
    s.writerDone = false;
  }
  try {
    s.writeThread = std::thread(RunWriteLoop, session);
    return s.fd;
  } catch (...) {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.hungUp = true;
    s.writerDone = true;
    ReleaseDevice(s.fd);
    s.fd = -1;
    return -1;
  }
}

// Waits, asleep unless the folders it lives in change, for the device to
// come back under its port name, and reopens it with the same settings.
// Input still queued is announced meanwhile. Returns the new descriptor, or
// -1 when the port is being closed.
int AwaitReturn(const std::shared_ptr<PortSession>& session) {
  PortSession& s = *session;
  DeviceWatch watch(s.setup.linkFolder, s.setup.portName);
  for (;;) {
    watch.Arm();  // before looking, so that no change after the look is missed
    if (const int fd = Reopen(session); fd >= 0) return fd;
    for (;;) {
      const Wakening w = Wait(s.stopFd, s.wakeFd, watch.Fd(), watch.RetryMs());
      if (w.stop) return -1;
      if (w.woken) Announce(session);
      if (w.ready || w.hangUp || w.timedOut) break;
    }
  }
}

bool InputRoom(PortSession& s) {
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.input.size() < kInputLimit;
}

}  // namespace

void RunEventLoop(std::shared_ptr<PortSession> session) {
  pthread_setname_np(pthread_self(), "serial events");  // as tools such as top show it
  PortSession& s = *session;
  int fd = s.fd;  // this thread is the only one that changes it
  Pace pace = Pace::Idle;
  for (;;) {
    if (fd < 0 && (fd = AwaitReturn(session)) < 0) return;
    const Wakening w = WaitAtPace(s, InputRoom(s) ? fd : -1, pace);
    if (w.stop) return;
    bool gone = w.hangUp;
    const Pace was = pace;
    pace = Pace::Idle;
    if (w.ready || w.hangUp) {
      int error = 0;
      // A batch that starts from idle is gathered; on a tick the stream
      // tick has passed already.
      const bool gather = !w.hangUp && was == Pace::Idle;
      const ReadResult read = gather ? Gather(s, fd, error) : ReadIntoQueue(s, fd, error);
      pace = PaceAfter(read);
      if (read == ReadResult::Gone) {
        gone = true;
        if (error) ReportReadError(session, error);
      }
    }
    Announce(session);
    if (gone) {
      ReleaseAfterHangUp(s);
      ReportHangUp(session);
      fd = -1;
    }
  }
}

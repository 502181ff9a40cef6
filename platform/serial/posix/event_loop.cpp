// The event thread: sleeps in poll until the device has input or goes away,
// moves input into the session's input queue and announces it on the GUI
// thread. After the first byte of a batch it sleeps a few milliseconds and
// reads what came meanwhile, so that bytes arriving close together make one
// announcement. While they keep coming, the GUI thread reads them once per
// stream tick and this thread sleeps (gui_ticks.h); when the GUI thread is
// held up, this thread reads once a tick itself. A flood is read on without
// pause. One announcement is out at a time: the next is made only once the
// handler has run, and only when bytes came since the last one, so a
// handler that reads nothing is not called again and again.
//
// When the device goes away (an adapter pulled out), the thread reports it
// once and waits for it to come back (device_return.cpp).
#include "platform/serial/event_loop.h"

#include <poll.h>
#include <pthread.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "platform/serial/comm_error.h"
#include "platform/serial/event_wait.h"
#include "platform/serial/input_pacing.h"
#include "platform/serial/input_read.h"
#include "platform/serial/port_session.h"
#include "platform/serial/write_loop.h"

namespace lunesk {

namespace {

using Clock = std::chrono::steady_clock;

// Sleeps until `deadline` unless the port is being closed. The device is
// not watched meanwhile, so bytes arriving do not wake the thread.
void SleepUntil(Clock::time_point deadline, int stop_fd) {
  pollfd stop{stop_fd, POLLIN, 0};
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
ReadResult Gather(SessionState& state, int fd, int stop_fd, int& error) {
  const Clock::time_point deadline = Clock::now() + kGatherTime;
  const ReadResult first = ReadIntoQueue(state, fd, error);
  if (first != ReadResult::Trickle) return first;
  SleepUntil(deadline, stop_fd);
  return ReadIntoQueue(state, fd, error);
}

// Waits as the pace says. While ticking, arrivals do not wake the thread:
// it sleeps one stream tick and then looks, so a steady trickle costs one
// wake-up per tick rather than one per arrival.
WaitEnd WaitAtPace(const SessionSignals& signals, int fd, Pace pace) {
  if (pace != Pace::Ticking) return Wait(signals, fd, -1);
  SleepUntil(Clock::now() + kStreamTick, signals.StopFd());
  return Wait(signals, fd, 0);
}

}  // namespace

void EventLoop::Start(std::shared_ptr<PortSession> session, int fd) {
  // The write thread first: this thread joins and restarts it after a
  // hang-up, so it must be stored before this thread starts.
  writer_ = StartWriteThread(state_, fd, signals_.StopFd());
  thread_ = std::thread(&EventLoop::Run, this, std::move(session), fd);
}

void EventLoop::Join() {
  if (thread_.joinable()) thread_.join();
  if (writer_.joinable()) writer_.join();
}

void EventLoop::Run(const std::shared_ptr<PortSession>& session, int fd) {
  pthread_setname_np(pthread_self(), "serial events");  // as tools such as top show it
  Pacer pacer;
  Pace pace = Pace::Idle;
  for (;;) {
    if (fd < 0 && (fd = AwaitReturn(*session)) < 0) return;
    const WaitEnd w = WaitAtPace(signals_, state_.InputRoom() > 0 ? fd : -1, pace);
    if (w.stop) return;
    bool gone = w.hang_up;
    const Pace was = pace;
    pace = Pace::Idle;
    if (w.ready || w.hang_up) {
      int error = 0;
      // A batch that starts from idle is gathered; on a tick the gathering
      // time has passed already.
      const bool gather = !w.hang_up && was == Pace::Idle;
      const ReadResult read =
          gather ? Gather(state_, fd, signals_.StopFd(), error) : ReadIntoQueue(state_, fd, error, ReadBudget(was));
      pace = pacer.After(read, state_.Received(), Clock::now());
      if (read == ReadResult::Gone) {
        gone = true;
        if (error) session->Report(SystemErrorText("Read error", error));
      }
    }
    const bool hand_over = pace == Pace::Ticking && !gone;
    if (hand_over) ticks_.HandOver(fd);
    session->Announce(hand_over);
    if (gone) {
      LetGoAfterHangUp();
      session->ReportDisconnected();
      fd = -1;
    }
    if (hand_over) pace = ticks_.Watch();
  }
}

}  // namespace lunesk

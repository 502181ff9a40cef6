#include "platform/serial/win32/event_thread.h"

#include <string>

#include "platform/serial/port_session.h"
#include "platform/serial/win32/input_reading.h"
#include "platform/serial/win32/overlapped_io.h"
#include "platform/serial/win32/write_thread.h"

namespace lunesk {

namespace {

// How often a device that went away is looked for again. Windows announces
// arriving devices only to windows and services, so the thread looks.
constexpr DWORD kRetryMs = 1000;

// The idle wait: a one-byte read, pending until input comes (the port's
// reads have no time-out), beside the stop and wake events.
enum class Woke { Stop, Wake, Input, Gone };

Woke WaitIdle(HANDLE device, OverlappedIo& read, char& byte, bool room, const ThreadSignals& signals) {
  if (room && !read.Pending() && !read.Read(device, &byte, 1)) return Woke::Gone;
  const HANDLE waits[3] = {signals.stop, signals.wake, read.Event()};
  switch (WaitForMultipleObjects(room ? 3 : 2, waits, FALSE, INFINITE)) {
    case WAIT_OBJECT_0:
      return Woke::Stop;
    case WAIT_OBJECT_0 + 1:
      return Woke::Wake;
    case WAIT_OBJECT_0 + 2:
      return read.Finish(device) == 1 ? Woke::Input : Woke::Gone;
    default:
      return Woke::Stop;
  }
}

}  // namespace

EventThread::EventThread(SessionState& state, ThreadSignals signals)
    : state_(state), signals_(signals), halt_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  if (!halt_) throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
}

EventThread::~EventThread() { CloseHandle(halt_); }

void EventThread::Start(std::shared_ptr<PortSession> session, HANDLE device) {
  // The write thread first: this thread joins and restarts it after the
  // device returns, so it must be stored before this thread starts.
  writer_ = StartWriteThread(state_, device, signals_, halt_);
  thread_ = std::thread(&EventThread::Run, this, std::move(session), device);
}

void EventThread::Join() {
  if (thread_.joinable()) thread_.join();
  if (writer_.joinable()) writer_.join();
}

void EventThread::Run(const std::shared_ptr<PortSession>& session, HANDLE device) {
  OverlappedIo read;
  char byte = 0;
  Pacer pacer;
  Pace pace = Pace::Idle;
  for (;;) {
    if (device == INVALID_HANDLE_VALUE && (device = AwaitReturn(*session)) == INVALID_HANDLE_VALUE) return;
    ReadResult result;
    if (pace == Pace::Idle) {
      const Woke woke = WaitIdle(device, read, byte, state_.InputRoom() > 0, signals_);
      if (woke == Woke::Stop) break;
      if (woke == Woke::Wake) {
        session->Announce();
        continue;
      }
      if (woke == Woke::Input) state_.AddInput(&byte, 1);
      result = woke == Woke::Gone ? ReadResult::Gone : Gather(state_, device, signals_.stop);
    } else {
      result =
          pace == Pace::Ticking ? Tick(state_, device, signals_.stop) : ReadWaiting(state_, device, ReadBudget(pace));
    }
    if (result == ReadResult::Stop) break;
    pace = pacer.After(result, state_.Received(), Pacer::Clock::now());
    session->Announce();
    if (result == ReadResult::Gone) {
      read.Cancel(device);
      LetGoAfterFailure();
      session->ReportDisconnected();
      device = INVALID_HANDLE_VALUE;
    }
  }
  read.Cancel(device);  // before the handle closes with the port
}

// The write thread must be out of the device's way before it is let go.
void EventThread::LetGoAfterFailure() {
  SetEvent(halt_);
  state_.MarkHangUp();
  if (writer_.joinable()) writer_.join();
}

// Opens the device again once a second until it is back, announcing input
// still queued meanwhile. INVALID_HANDLE_VALUE when the port is being closed.
HANDLE EventThread::AwaitReturn(PortSession& session) {
  for (;;) {
    if (const DeviceHandle device = state_.Reopen(); device != kNoDevice) {
      ResetEvent(halt_);
      try {
        writer_ = StartWriteThread(state_, AsHandle(device), signals_, halt_);
        return AsHandle(device);
      } catch (...) {
        state_.UndoReopen();
      }
    }
    const HANDLE waits[2] = {signals_.stop, signals_.wake};
    const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, kRetryMs);
    if (woke == WAIT_OBJECT_0) return INVALID_HANDLE_VALUE;
    if (woke == WAIT_OBJECT_0 + 1) session.Announce();
  }
}

}  // namespace lunesk

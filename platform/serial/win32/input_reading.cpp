#include "platform/serial/win32/input_reading.h"

#include <algorithm>
#include <chrono>

#include "platform/serial/session_state.h"
#include "platform/serial/win32/overlapped_io.h"

namespace lunesk {

namespace {

// More than a line of 3 Mbaud brings in a stream tick: a read of this much
// means the input is a flood.
constexpr DWORD kReadChunk = 4096;

using Clock = std::chrono::steady_clock;

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION (Windows 10 1803), which the
// cross-compiler's headers do not name yet.
constexpr DWORD kHighResolutionTimer = 0x00000002;

// Sleeps until `deadline` unless the port is being closed; false then. A
// high-resolution timer where the system has one, as the default timer
// ticks only every 15.6 ms.
bool SleepUntil(Clock::time_point deadline, HANDLE stop) {
  const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
  if (left.count() <= 0) return WaitForSingleObject(stop, 0) != WAIT_OBJECT_0;
  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
  if (!timer) timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
  if (!timer) return WaitForSingleObject(stop, 1) != WAIT_OBJECT_0;
  LARGE_INTEGER due;
  due.QuadPart = -static_cast<LONGLONG>(left.count() / 100);  // relative, in 100 ns
  SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE);
  const HANDLE waits[2] = {stop, timer};
  const DWORD end = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
  CloseHandle(timer);
  return end != WAIT_OBJECT_0;
}

// Reads exactly `count` bytes, which wait in the driver's queue already.
long ReadExactly(HANDLE device, char* buffer, DWORD count) {
  OverlappedIo read;
  if (!read.Read(device, buffer, count)) return -1;
  return read.Finish(device);
}

}  // namespace

ReadResult ReadWaiting(SessionState& state, HANDLE device, std::chrono::microseconds budget) {
  char buffer[kReadChunk];
  bool got = false, filled = false;
  const Clock::time_point budget_end = Clock::now() + budget;
  try {
    for (;;) {
      const size_t room = state.InputRoom();
      if (room == 0) return ReadResult::Full;
      if (got && Clock::now() >= budget_end) return filled ? ReadResult::Flood : ReadResult::Trickle;
      DWORD errors = 0;
      COMSTAT status{};
      // Also clears the line's error state (framing, overrun, parity).
      if (!ClearCommError(device, &errors, &status)) return ReadResult::Gone;
      const DWORD count = std::min<DWORD>({status.cbInQue, kReadChunk, static_cast<DWORD>(room)});
      if (count == 0) return filled ? ReadResult::Flood : got ? ReadResult::Trickle : ReadResult::Nothing;
      const long n = ReadExactly(device, buffer, count);
      if (n < 0) return ReadResult::Gone;
      state.AddInput(buffer, static_cast<size_t>(n));
      got = got || n > 0;
      filled = filled || static_cast<DWORD>(n) == kReadChunk;
    }
  } catch (const std::system_error&) {
    return ReadResult::Gone;  // no event for the read
  }
}

ReadResult Gather(SessionState& state, HANDLE device, HANDLE stop) {
  const Clock::time_point deadline = Clock::now() + kGatherTime;
  const ReadResult first = ReadWaiting(state, device);
  if (first != ReadResult::Trickle && first != ReadResult::Nothing) return first;
  if (!SleepUntil(deadline, stop)) return ReadResult::Stop;
  return ReadWaiting(state, device);
}

ReadResult Tick(SessionState& state, HANDLE device, HANDLE stop) {
  if (!SleepUntil(Clock::now() + kStreamTick, stop)) return ReadResult::Stop;
  return ReadWaiting(state, device);
}

}  // namespace lunesk

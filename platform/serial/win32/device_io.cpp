// Waiting, reading and writing on a COM port. While the line is quiet the
// event thread sleeps in a one-byte overlapped read (the port's reads have
// no time-out); once it ends, what waits in the driver's queue is read in
// one overlapped call of the queue's count, and while bytes keep coming no
// one-byte read is started between looks. A high-resolution timer paces
// the looks, as the default timer ticks only every 15.6 ms.
#include <algorithm>
#include <system_error>

#include "platform/serial/device.h"
#include "platform/serial/win32/win_handle.h"

namespace lunesk {

namespace {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION (Windows 10 1803), which the
// cross-compiler's headers do not name yet.
constexpr DWORD kHighResolutionTimer = 0x00000002;
constexpr DWORD kRetryMs = 1000;

HANDLE NewEvent(bool manual_reset) {
  const HANDLE event = CreateEventW(nullptr, manual_reset, FALSE, nullptr);
  if (!event) throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
  return event;
}

void CloseEvent(std::intptr_t& event) {
  if (event != -1 && event != 0) CloseHandle(AsHandle(event));
  event = -1;
}

HANDLE NewTimer() {
  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
  if (!timer) timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
  if (!timer) throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
  return timer;
}

// One overlapped read or write on a COM port, with the event its end sets.
class OverlappedIo {
 public:
  OverlappedIo();  // raises std::system_error when no event can be made
  ~OverlappedIo();
  OverlappedIo(const OverlappedIo&) = delete;
  OverlappedIo& operator=(const OverlappedIo&) = delete;

  // Starts a read or write of `count` bytes. False when it failed at once;
  // Error() says why.
  bool Read(HANDLE device, void* buffer, DWORD count);
  bool Write(HANDLE device, const void* buffer, DWORD count);
  bool Pending() const { return pending_; }
  // Set when the started transfer has ended.
  HANDLE Event() const { return overlapped_.hEvent; }
  // Waits for the started transfer to end; the bytes moved, or -1 on failure.
  long Finish(HANDLE device);
  // Cancels the started transfer, if any, and waits for it to end, so that
  // its buffer may go.
  void Cancel(HANDLE device);
  DWORD Error() const { return error_; }

 private:
  bool Started(BOOL done);

  OVERLAPPED overlapped_{};
  bool pending_ = false;
  DWORD error_ = 0;
};

OverlappedIo::OverlappedIo() {
  overlapped_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!overlapped_.hEvent) throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
}

OverlappedIo::~OverlappedIo() { CloseHandle(overlapped_.hEvent); }

bool OverlappedIo::Started(BOOL done) {
  error_ = done ? 0 : GetLastError();
  // Finished at once or pending: either way Finish collects the result.
  pending_ = done || error_ == ERROR_IO_PENDING;
  return pending_;
}

bool OverlappedIo::Read(HANDLE device, void* buffer, DWORD count) {
  const HANDLE event = overlapped_.hEvent;
  overlapped_ = OVERLAPPED{};
  overlapped_.hEvent = event;
  ResetEvent(event);
  return Started(ReadFile(device, buffer, count, nullptr, &overlapped_));
}

bool OverlappedIo::Write(HANDLE device, const void* buffer, DWORD count) {
  const HANDLE event = overlapped_.hEvent;
  overlapped_ = OVERLAPPED{};
  overlapped_.hEvent = event;
  ResetEvent(event);
  return Started(WriteFile(device, buffer, count, nullptr, &overlapped_));
}

long OverlappedIo::Finish(HANDLE device) {
  pending_ = false;
  DWORD moved = 0;
  if (GetOverlappedResult(device, &overlapped_, &moved, TRUE)) return static_cast<long>(moved);
  error_ = GetLastError();
  return -1;
}

void OverlappedIo::Cancel(HANDLE device) {
  if (!pending_) return;
  CancelIoEx(device, &overlapped_);
  Finish(device);
}

// The bytes waiting in the driver's queue; 0 when it cannot tell (the wait
// that follows then finds out why).
DWORD InQueue(HANDLE device) {
  DWORD errors = 0;
  COMSTAT status{};
  return ClearCommError(device, &errors, &status) ? status.cbInQue : 0;
}

}  // namespace

PortSignals::PortSignals() {
  try {
    stop_ = AsDevice(NewEvent(true));
    wake_ = AsDevice(NewEvent(false));
    halt_ = AsDevice(NewEvent(true));
  } catch (...) {
    CloseEvent(stop_);
    CloseEvent(wake_);
    throw;
  }
}

PortSignals::~PortSignals() {
  CloseEvent(stop_);
  CloseEvent(wake_);
  CloseEvent(halt_);
}

void PortSignals::Stop() const { SetEvent(AsHandle(stop_)); }
void PortSignals::Wake() const { SetEvent(AsHandle(wake_)); }
void PortSignals::Halt() const { SetEvent(AsHandle(halt_)); }
void PortSignals::Resume() const { ResetEvent(AsHandle(halt_)); }

struct DeviceReader::Parts {
  Parts(HANDLE device, const PortSignals& signals) : device(device), signals(signals) {}
  HANDLE device;
  const PortSignals& signals;
  OverlappedIo first;  // the one-byte read a quiet line sleeps in
  OverlappedIo rest;   // the read of what waits
  HANDLE timer = NewTimer();
  char byte = 0;
  bool have_byte = false;  // the one-byte read ended with a byte not yet handed on
  ~Parts() {
    first.Cancel(device);
    CloseHandle(timer);
  }
};

DeviceReader::DeviceReader(DeviceHandle device, const PortSignals& signals)
    : parts_(new Parts(AsHandle(device), signals)) {}

DeviceReader::~DeviceReader() = default;

Waited DeviceReader::Wait(bool input, std::optional<std::chrono::microseconds> timeout) {
  Parts& p = *parts_;
  if (input && p.have_byte) return Waited::Input;
  HANDLE waits[4] = {AsHandle(p.signals.StopHandle()), AsHandle(p.signals.WakeHandle())};
  // While bytes keep coming, what waits is read at once: no one-byte read
  // between looks, only a glance at the stop and the wake.
  if (input && !p.first.Pending() && InQueue(p.device) > 0) {
    const DWORD signalled = WaitForMultipleObjects(2, waits, FALSE, 0);
    if (signalled == WAIT_OBJECT_0) return Waited::Stop;
    if (signalled == WAIT_OBJECT_0 + 1) return Waited::Wake;
    if (signalled == WAIT_FAILED) return Waited::Gone;
    return Waited::Input;
  }
  if (input && !p.first.Pending()) {
    if (!p.first.Read(p.device, &p.byte, 1)) return Waited::Gone;
  }
  DWORD count = 2;
  DWORD input_at = 4, timer_at = 4;  // 4: no index the wait returns
  if (input) waits[input_at = count++] = p.first.Event();
  DWORD wait_ms = INFINITE;
  if (timeout && timeout->count() > 0) {
    LARGE_INTEGER due;
    due.QuadPart = -static_cast<LONGLONG>(timeout->count() * 10);  // relative, in 100 ns
    SetWaitableTimer(p.timer, &due, 0, nullptr, nullptr, FALSE);
    waits[timer_at = count++] = p.timer;
  } else if (timeout) {
    wait_ms = 0;
  }
  const DWORD end = WaitForMultipleObjects(count, waits, FALSE, wait_ms);
  if (end == WAIT_OBJECT_0) return Waited::Stop;
  if (end == WAIT_OBJECT_0 + 1) return Waited::Wake;
  if (end == WAIT_OBJECT_0 + input_at) {
    if (p.first.Finish(p.device) != 1) return Waited::Gone;
    p.have_byte = true;
    return Waited::Input;
  }
  if (end == WAIT_TIMEOUT || end == WAIT_OBJECT_0 + timer_at) return Waited::Timeout;
  // The wait failed: it can tell of neither input nor the stop any more. As
  // on every platform, the device counts as gone: the loss is reported and
  // the device looked for again, where a stop would end the thread unheard.
  return Waited::Gone;
}

long DeviceReader::Read(char* buffer, std::size_t size) {
  Parts& p = *parts_;
  long n = 0;
  if (p.have_byte && size > 0) {
    buffer[n++] = p.byte;
    p.have_byte = false;
  }
  // A one-byte read still pending takes the next byte itself.
  if (p.first.Pending()) return n;
  DWORD errors = 0;
  COMSTAT status{};
  // Also clears the line's error state (framing, overrun, parity).
  if (!ClearCommError(p.device, &errors, &status)) {
    error_ = 0;
    return n ? n : -1;
  }
  const DWORD count = std::min<DWORD>(status.cbInQue, static_cast<DWORD>(size - static_cast<std::size_t>(n)));
  if (count == 0) return n;
  if (!p.rest.Read(p.device, buffer + n, count)) return n ? n : -1;
  const long got = p.rest.Finish(p.device);
  if (got < 0) return n ? n : -1;
  return n + got;
}

struct DeviceWriter::Parts {
  Parts(HANDLE device, const PortSignals& signals) : device(device), signals(signals) {}
  HANDLE device;
  const PortSignals& signals;
  OverlappedIo write;
};

DeviceWriter::DeviceWriter(DeviceHandle device, const PortSignals& signals)
    : parts_(new Parts(AsHandle(device), signals)) {}

DeviceWriter::~DeviceWriter() = default;

long DeviceWriter::Write(const unsigned char* bytes, std::size_t size) {
  Parts& p = *parts_;
  if (!p.write.Write(p.device, bytes, static_cast<DWORD>(size))) return -1;
  const HANDLE waits[3] = {p.write.Event(), AsHandle(p.signals.StopHandle()), AsHandle(p.signals.HaltHandle())};
  if (WaitForMultipleObjects(3, waits, FALSE, INFINITE) != WAIT_OBJECT_0) {
    p.write.Cancel(p.device);
    return -1;
  }
  return p.write.Finish(p.device);
}

// Windows announces arriving devices only to windows and services, so the
// thread looks again once a second.
struct ReturnWatch::Parts {
  const PortSignals& signals;
};

ReturnWatch::ReturnWatch(const DeviceSetup&, const PortSignals& signals) : parts_(new Parts{signals}) {}

ReturnWatch::~ReturnWatch() = default;

void ReturnWatch::Arm() {}

void ReturnWatch::LookAgainSoon() {}

Waited ReturnWatch::Wait() {
  const HANDLE waits[2] = {AsHandle(parts_->signals.StopHandle()), AsHandle(parts_->signals.WakeHandle())};
  switch (WaitForMultipleObjects(2, waits, FALSE, kRetryMs)) {
    case WAIT_OBJECT_0:
      return Waited::Stop;
    case WAIT_OBJECT_0 + 1:
      return Waited::Wake;
    case WAIT_FAILED:
      // No wait to sleep in: look again after the usual pause all the same,
      // rather than at once and over and over.
      Sleep(kRetryMs);
      return Waited::Input;
    default:
      return Waited::Input;
  }
}

}  // namespace lunesk

// The event thread and the write thread of an open port. The event thread
// sleeps until the device has input; the first bytes after a quiet spell
// are announced at once. While bytes keep coming it sleeps between looks
// without watching the device, so that arrivals do not wake it, reads what
// came, and announces once a frame. A flood, faster than any line, is read
// as it comes and handed over as fast as the window takes it, so that the
// far end is never held up by a sleep. A look that finds nothing ends the
// burst: what is left is announced, and the thread sleeps until the next
// byte. One announcement is out at a time; the next is made once the
// handler has run, and only for bytes that came since the last one.
#include "platform/serial/event_loop.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

#include "platform/serial/input_pacing.h"
#include "platform/serial/port_session.h"

namespace lunesk {

namespace {

using Clock = Pacer::Clock;

// What one read takes at the most: a tty's buffer several times over, so
// that a flood comes in few calls.
constexpr std::size_t kReadChunk = std::size_t{64} * 1024;
// How long one look may read on while bytes keep coming (a flood).
constexpr std::chrono::microseconds kReadBudget(2000);
// A read that found less than this found the device all but drained: what
// comes on is new, and is left for the next look. Reading on would chase a
// fast stream a packet at a time, where each read can cost more than the
// packet's line time (a driver round trip), and take it for a flood.
constexpr std::size_t kDrainedBelow = kDeviceBuffer / 8;
constexpr std::size_t kWriteChunk = 1024;

struct Look {
  std::size_t bytes = 0;
  bool more = false;  // bytes were still coming, or the queue filled
  bool gone = false;
};

// Moves what waits on the device into the input queue.
Look ReadWaiting(SessionState& state, DeviceReader& reader, std::vector<char>& buffer) {
  Look look;
  const Clock::time_point end = Clock::now() + kReadBudget;
  for (;;) {
    const std::size_t room = std::min(state.InputRoom(), buffer.size());
    if (room == 0 || (look.bytes && Clock::now() >= end)) {
      look.more = true;
      return look;
    }
    const long n = reader.Read(buffer.data(), room);
    if (n < 0) {
      look.gone = true;
      return look;
    }
    if (n == 0) return look;
    state.AddInput(buffer.data(), static_cast<std::size_t>(n));
    look.bytes += static_cast<std::size_t>(n);
    if (static_cast<std::size_t>(n) < kDrainedBelow) return look;
  }
}

// How long to wait at most before `at`; nullopt for no limit.
std::optional<std::chrono::microseconds> Until(std::optional<Clock::time_point> at) {
  if (!at) return std::nullopt;
  return std::max(std::chrono::duration_cast<std::chrono::microseconds>(*at - Clock::now()),
                  std::chrono::microseconds(0));
}

void RunWriter(SessionState& state, DeviceHandle device, const PortSignals& signals) {
  NameThread("serial writer");
  try {
    DeviceWriter writer(device, signals);
    for (;;) {
      const std::vector<unsigned char> chunk = state.NextChunk(kWriteChunk);
      if (chunk.empty()) break;
      const long n = writer.Write(chunk.data(), chunk.size());
      if (n < 0) break;  // the bytes stay queued: a lasting fault ends in the full-queue error
      state.Written(static_cast<std::size_t>(n));
    }
  } catch (const std::system_error&) {
    // Nothing to wait on: nothing is sent, and the queue fills.
  }
  state.MarkWriterStopped();
}

}  // namespace

void EventLoop::Start(std::shared_ptr<PortSession> session, DeviceHandle device) {
  // The write thread first: this thread joins and restarts it after a
  // hang-up, so it must be stored before this thread starts.
  StartWriter(device);
  thread_ = std::thread(&EventLoop::Run, this, std::move(session), device);
}

void EventLoop::Join() {
  if (thread_.joinable()) thread_.join();
  if (writer_.joinable()) writer_.join();
}

void EventLoop::Detach() {
  if (thread_.joinable()) thread_.detach();
}

void EventLoop::StartWriter(DeviceHandle device) {
  signals_.Resume();
  writer_ = std::thread(RunWriter, std::ref(state_), device, std::cref(signals_));
}

void EventLoop::Run(const std::shared_ptr<PortSession>& session, DeviceHandle device) {
  NameThread("serial events");
  for (;;) {
    if (device == kNoDevice && (device = AwaitReturn(*session)) == kNoDevice) return;
    if (Receive(*session, device) == Ended::Stop) return;
    session->Announce();  // what came before the device went
    LetGoAfterHangUp();
    session->ReportDisconnected();
    device = kNoDevice;
  }
}

EventLoop::Ended EventLoop::Receive(PortSession& session, DeviceHandle device) {
  std::vector<char> buffer(kReadChunk);
  try {
    DeviceReader reader(device, signals_);
    Pacer pacer(state_.Setup().line.rate);
    for (;;) {
      const bool room = state_.InputRoom() > 0;
      // A full queue waits for the GUI thread's read alone: it is announced
      // whenever the thread comes by, however the pace stands.
      if (!room) session.Announce();
      const std::optional<Clock::time_point> next = pacer.NextLook();
      // While quiet or flooding, input wakes the thread; while a stream
      // trickles, the clock does.
      const Waited w = reader.Wait(room && pacer.WatchesInput(), room ? Until(next) : std::nullopt);
      if (w == Waited::Stop) return Ended::Stop;
      if (w == Waited::Gone) {
        ReadWaiting(state_, reader, buffer);  // what the device still holds
        return Ended::Gone;
      }
      if (w == Waited::Wake) {
        // A handler ended with bytes unannounced, or the queue has room
        // again. While a stream trickles, the next look announces them.
        if (pacer.WatchesInput()) session.Announce();
        continue;
      }
      const Look look = ReadWaiting(state_, reader, buffer);
      if (look.gone) {
        if (const int error = reader.Error()) session.Report(SystemErrorText("Read error", error));
        return Ended::Gone;
      }
      if (pacer.After(look.bytes, look.more, Clock::now())) session.Announce();
    }
  } catch (const std::system_error&) {
    // Nothing to wait on: treated as the device gone, and looked for again.
    return Ended::Gone;
  }
}

// The write thread must be out of the device's way before it is let go.
void EventLoop::LetGoAfterHangUp() {
  signals_.Halt();
  state_.MarkHangUp();
  if (writer_.joinable()) writer_.join();
}

DeviceHandle EventLoop::Reopen(bool* held) {
  const DeviceHandle device = state_.Reopen(held);
  if (device == kNoDevice) return kNoDevice;
  try {
    StartWriter(device);
    return device;
  } catch (...) {
    state_.UndoReopen();
    return kNoDevice;
  }
}

// Waits for the device to come back and reopens it, announcing input still
// queued meanwhile. kNoDevice when the port is being closed.
DeviceHandle EventLoop::AwaitReturn(PortSession& session) {
  ReturnWatch watch(state_.Setup(), signals_);
  for (;;) {
    watch.Arm();
    bool held = false;
    if (const DeviceHandle device = Reopen(&held); device != kNoDevice) return device;
    // Back, but another program has it for now: no change will tell when it lets go.
    if (held) watch.LookAgainSoon();
    for (;;) {
      const Waited w = watch.Wait();
      if (w == Waited::Stop) return kNoDevice;
      if (w != Waited::Wake) break;
      session.Announce();
    }
  }
}

}  // namespace lunesk

// The threads of an open COM port: an event thread sleeping in an
// overlapped read (event_thread.cpp) and a write thread (write_thread.cpp),
// stopped and woken through events.
#include "platform/serial/port_threads.h"

#include <system_error>

#include "platform/serial/port_session.h"
#include "platform/serial/win32/event_thread.h"

namespace lunesk {

namespace {

HANDLE NewEvent(bool manual_reset) {
  const HANDLE event = CreateEventW(nullptr, manual_reset, FALSE, nullptr);
  if (!event) throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
  return event;
}

void CloseEvent(HANDLE& event) {
  if (event) CloseHandle(event);
  event = nullptr;
}

ThreadSignals NewSignals() {
  ThreadSignals signals;
  signals.stop = NewEvent(true);
  try {
    signals.wake = NewEvent(false);
  } catch (...) {
    CloseEvent(signals.stop);
    throw;
  }
  return signals;
}

}  // namespace

struct PortThreads::Parts {
  explicit Parts(SessionState& state) : signals(NewSignals()), events(state, signals) {}
  ~Parts() { Close(); }
  void Close() {
    CloseEvent(signals.stop);
    CloseEvent(signals.wake);
  }
  ThreadSignals signals;
  EventThread events;
};

PortThreads::PortThreads(SessionState& state) : parts_(std::make_unique<Parts>(state)) {}

PortThreads::~PortThreads() = default;

void PortThreads::Start(std::shared_ptr<PortSession> session, DeviceHandle device) {
  parts_->events.Start(std::move(session), AsHandle(device));
}

void PortThreads::Stop() { SetEvent(parts_->signals.stop); }

void PortThreads::Wake() { SetEvent(parts_->signals.wake); }

// The event thread here keeps its stream ticks: a read of the device from
// the GUI thread would need an overlapped read of its own beside the one
// the event thread keeps pending.
std::optional<std::chrono::microseconds> PortThreads::GuiTickDelay() const { return std::nullopt; }

std::optional<ReadResult> PortThreads::ReadOnGuiTick() { return std::nullopt; }

void PortThreads::Join() { parts_->events.Join(); }

void PortThreads::Close() { parts_->Close(); }

}  // namespace lunesk

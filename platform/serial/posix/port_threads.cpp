// The threads of an open port on POSIX: an event thread sleeping in poll
// (event_loop.cpp) and a write thread (write_loop.cpp), stopped and woken
// through event descriptors.
#include "platform/serial/port_threads.h"

#include "platform/serial/event_loop.h"
#include "platform/serial/port_session.h"
#include "platform/serial/session_signals.h"

namespace lunesk {

struct PortThreads::Parts {
  explicit Parts(SessionState& state) : loop(state, signals) {}
  SessionSignals signals;
  EventLoop loop;
};

PortThreads::PortThreads(SessionState& state) : parts_(std::make_unique<Parts>(state)) {}

PortThreads::~PortThreads() = default;

void PortThreads::Start(std::shared_ptr<PortSession> session, DeviceHandle device) {
  parts_->loop.Start(std::move(session), static_cast<int>(device));
}

void PortThreads::Stop() { parts_->signals.Stop(); }

void PortThreads::Wake() { parts_->signals.Wake(); }

std::optional<std::chrono::microseconds> PortThreads::GuiTickDelay() const { return parts_->loop.Ticks().Delay(); }

std::optional<ReadResult> PortThreads::ReadOnGuiTick() { return parts_->loop.Ticks().Read(); }

void PortThreads::Join() { parts_->loop.Join(); }

void PortThreads::Close() { parts_->signals.Close(); }

}  // namespace lunesk

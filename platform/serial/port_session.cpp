#include "platform/serial/port_session.h"

#include <utility>

#include "platform/serial/comm_error.h"

namespace lunesk {

PortSession::PortSession(DeviceHandle device, GuiThread& gui, size_t queue_size, DeviceSetup setup, Announcer announce,
                         Notice notice)
    : gui_(gui),
      announce_(std::move(announce)),
      notice_(std::move(notice)),
      state_(device, std::move(setup), queue_size),
      threads_(state_) {}

std::shared_ptr<PortSession> PortSession::Start(DeviceHandle device, GuiThread& gui, size_t queue_size,
                                                DeviceSetup setup, Announcer announce, Notice notice) {
  auto session =
      std::make_shared<PortSession>(device, gui, queue_size, std::move(setup), std::move(announce), std::move(notice));
  try {
    session->threads_.Start(session, device);
  } catch (...) {
    session->Halt();
    session->threads_.Close();
    throw;
  }
  return session;
}

void PortSession::Halt() {
  state_.MarkClosed();
  threads_.Stop();
  threads_.Join();
}

void PortSession::Stop() {
  Halt();
  state_.CloseDevice();
  threads_.Close();
}

std::string PortSession::TakeInput() {
  std::string bytes = state_.TakeInput();
  // A full queue had stopped the event thread reading the device.
  if (bytes.size() >= kInputLimit) threads_.Wake();
  return bytes;
}

void PortSession::Announce(bool ticks_handed) {
  const std::optional<int> count = state_.BeginAnnouncement();
  if (count) {
    gui_.Post([session = shared_from_this(), count = *count] { session->DeliverAnnouncement(count); });
  } else if (ticks_handed) {
    gui_.Post([session = shared_from_this()] { session->ArmTick(); });
  }
}

void PortSession::DeliverAnnouncement(int count) {
  if (state_.Closed()) return;
  try {
    announce_(count);
  } catch (const std::exception& error) {
    gui_.ShowException(error);
  } catch (...) {
    gui_.ShowException(EVaCommError("Unknown error in a port event handler"));
  }
  // Bytes that came while the handler ran are announced now: at the next
  // tick when this thread has the ticks, else by the event thread, which
  // otherwise has nothing to do until the device or ReadText wakes it.
  if (state_.EndAnnouncement() && !threads_.GuiTickDelay()) threads_.Wake();
  ArmTick();
}

void PortSession::GuiTick() {
  tick_armed_ = false;
  if (state_.Closed() || !threads_.ReadOnGuiTick()) return;
  if (const std::optional<int> count = state_.BeginAnnouncement()) return DeliverAnnouncement(*count);
  ArmTick();  // after the announcement that is out, or for a quiet line the event thread took back
}

void PortSession::ArmTick() {
  if (tick_armed_ || state_.Closed()) return;
  const std::optional<std::chrono::microseconds> delay = threads_.GuiTickDelay();
  if (!delay) return;
  tick_armed_ = true;
  gui_.PostAfter(*delay, [session = shared_from_this()] { session->GuiTick(); });
}

void PortSession::Report(std::string message) {
  gui_.Post([session = shared_from_this(), message = std::move(message)] {
    if (!session->state_.Closed()) session->gui_.ShowException(EVaCommError(message));
  });
}

void PortSession::ReportDisconnected() {
  const DeviceSetup setup = state_.Setup();
  // Worded on the GUI thread, where the owner's code runs.
  gui_.Post([session = shared_from_this(), port = setup.port_name, device = setup.shown_path] {
    session->ShowDisconnected(session->notice_ ? session->notice_(port, device) : port + " (" + device + ")");
  });
}

void PortSession::ShowDisconnected(const std::string& notice) {
  if (state_.Closed() || disconnect_shown_) return;
  disconnect_shown_ = true;
  // The box is modal: this returns once the user has dismissed it, and
  // reports that come meanwhile run inside its loop and find it shown.
  gui_.ShowException(EVaCommError(notice));
  disconnect_shown_ = false;
}

}  // namespace lunesk

#include "platform/serial/port_session.h"

#include <utility>

namespace lunesk {

PortSession::PortSession(DeviceHandle device, GuiThread& gui, size_t queue_size, DeviceSetup setup, Announcer announce,
                         Notice notice)
    : gui_(gui),
      announce_(std::move(announce)),
      notice_(std::move(notice)),
      state_(device, std::move(setup), queue_size),
      loop_(state_) {}

std::shared_ptr<PortSession> PortSession::Start(DeviceHandle device, GuiThread& gui, size_t queue_size,
                                                DeviceSetup setup, Announcer announce, Notice notice) {
  auto session =
      std::make_shared<PortSession>(device, gui, queue_size, std::move(setup), std::move(announce), std::move(notice));
  try {
    session->loop_.Start(session, device);
  } catch (...) {
    session->Halt();
    throw;
  }
  return session;
}

void PortSession::Halt() {
  const bool reopening = state_.MarkClosed();
  loop_.Stop();
  // A reopen can be stuck looking for the device's holders: closing does
  // not wait for it, and the reopen lets its device go when it returns.
  if (reopening)
    loop_.Detach();
  else
    loop_.Join();
}

void PortSession::Stop() {
  Halt();
  state_.CloseDevice();
}

std::string PortSession::TakeInput() {
  std::string bytes = state_.TakeInput();
  // A full queue had stopped the event thread reading the device.
  if (bytes.size() >= kInputLimit) loop_.Wake();
  return bytes;
}

void PortSession::Announce() {
  if (const std::optional<int> count = state_.BeginAnnouncement())
    gui_.Post([session = shared_from_this(), count = *count] { session->DeliverAnnouncement(count); });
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
  // Bytes that came while the handler ran are announced by the event
  // thread: at its next look while they keep coming, at once on a quiet line.
  if (state_.EndAnnouncement()) loop_.Wake();
}

void PortSession::Report(std::string message) {
  gui_.Post([session = shared_from_this(), message = std::move(message)] {
    if (!session->state_.Closed()) session->gui_.ShowException(EVaCommError(message));
  });
}

void PortSession::ReportDisconnected() {
  // Named as the setup says now: after a reopen, where the name led then.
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

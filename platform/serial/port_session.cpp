#include "platform/serial/port_session.h"

#include <utility>

#include "platform/serial/comm_error.h"

PortSession::PortSession(int fd, GuiThread& gui, size_t queue_size, DeviceSetup setup, Announcer announce)
    : gui_(gui),
      announce_(std::move(announce)),
      state_(fd, std::move(setup), queue_size),
      event_loop_(state_, signals_) {}

std::shared_ptr<PortSession> PortSession::Start(int fd, GuiThread& gui, size_t queue_size, DeviceSetup setup,
                                                Announcer announce) {
  auto session = std::make_shared<PortSession>(fd, gui, queue_size, std::move(setup), std::move(announce));
  try {
    session->event_loop_.Start(session, fd);
  } catch (...) {
    session->Halt();
    session->signals_.Close();
    throw;
  }
  return session;
}

void PortSession::Halt() {
  state_.MarkClosed();
  signals_.Stop();
  event_loop_.Join();
}

void PortSession::Stop() {
  Halt();
  state_.CloseDevice();
  signals_.Close();
}

std::string PortSession::TakeInput() {
  std::string bytes = state_.TakeInput();
  // A full queue had stopped the event thread reading the device.
  if (bytes.size() >= kInputLimit) signals_.Wake();
  return bytes;
}

void PortSession::Announce() {
  const std::optional<int> count = state_.BeginAnnouncement();
  if (!count) return;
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
  // Bytes that came while the handler ran are announced now; otherwise the
  // event thread has nothing to do until the device or ReadText wakes it.
  if (state_.EndAnnouncement()) signals_.Wake();
}

void PortSession::Report(std::string message) {
  gui_.Post([session = shared_from_this(), message = std::move(message)] {
    if (!session->state_.Closed()) session->gui_.ShowException(EVaCommError(message));
  });
}

// The component's data operations: queueing a byte and reading what waits.
#include <chrono>

#include "platform/serial/comm_error.h"
#include "platform/serial/port_session.h"
#include "platform/serial/va_comm.h"

namespace lunesk {

namespace {

const char kQueueFull[] = "Output buffer is full. Please check comm status.";

}  // namespace

bool TVaComm::WriteChar(unsigned char c) {
  if (!session_) return false;
  // While the device is away, writes go nowhere, as on a closed port.
  if (direct_write_) return session_->WriteNow(c, buffers_.WriteTimeout);
  switch (session_->QueueByte(c, std::chrono::milliseconds(buffers_.WriteTimeout))) {
    case SessionState::Queued::Yes:
      return true;
    case SessionState::Queued::Dropped:
      return false;
    case SessionState::Queued::NoRoom:
      break;
  }
  throw EVaCommError(kQueueFull);
}

std::string TVaComm::ReadText() { return session_ ? session_->TakeInput() : ""; }

int TVaComm::InQueue() const { return session_ ? static_cast<int>(session_->InputSize()) : 0; }

}  // namespace lunesk

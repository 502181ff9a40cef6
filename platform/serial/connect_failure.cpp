// Why connecting failed, picked by the kind of failure; the platform words
// what its faults mean (fault_causes.h).
#include "platform/serial/connect_failure.h"

#include "platform/serial/baud_text_cause.h"
#include "platform/serial/fault_causes.h"
#include "platform/serial/va_comm_types.h"

namespace lunesk {

namespace {

std::string CommFailure(const EVaCommError& error, const PortSurroundings& around, const BoxNames& boxes) {
  const CommFault& f = error.Fault();
  switch (f.kind) {
    case CommFaultKind::NoDevice:
      return NoDeviceCause(f, around, boxes.port);
    case CommFaultKind::CannotOpen:
      return CannotOpenCause(f, around);
    case CommFaultKind::LineRefused:
      return LineRefusedCause(f);
    default:
      return error.what();
  }
}

}  // namespace

std::string ConnectFailureCause(const std::exception& error, const PortSurroundings& around, const BoxNames& boxes) {
  try {
    if (const auto* comm = dynamic_cast<const EVaCommError*>(&error)) return CommFailure(*comm, around, boxes);
    if (const auto* convert = dynamic_cast<const EConvertError*>(&error))
      return BaudTextCause(*convert, boxes.baud_rate);
    return error.what();
  } catch (const std::exception&) {
    return error.what();  // a look-up that failed leaves the bare message
  }
}

std::string ConnectFailureCause(const std::exception& error, const BoxNames& boxes) {
  return ConnectFailureCause(error, SystemSurroundings(), boxes);
}

}  // namespace lunesk

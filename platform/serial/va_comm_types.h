#pragma once
// The settings, the line and the error type of the serial port component,
// and the facts its errors carry: what went wrong, where, and who held the
// device. Putting those facts into words for the user is the program's.
#include <string>
#include <utility>
#include <vector>

#include "platform/sys/exception.h"

namespace lunesk {

enum TVaDatabits { db4, db5, db6, db7, db8 };
enum TVaStopbits { sb1, sb15, sb2 };
enum TVaParity { paNone, paOdd, paEven, paMark, paSpace };
enum TVaBaudrate {
  br110,
  br300,
  br600,
  br1200,
  br2400,
  br4800,
  br9600,
  br14400,
  br19200,
  br38400,
  br56000,
  br57600,
  br115200,
  br128000,
  br256000,
  brUser
};
enum TVaControlDtr { dtrDisabled, dtrEnabled, dtrHandshake };
enum TVaControlRts { rtsDisabled, rtsEnabled, rtsHandshake, rtsToggle };

struct TVaFlowControl {
  bool OutCtsFlow = false, OutDsrFlow = false;
  TVaControlDtr ControlDtr = dtrDisabled;
  TVaControlRts ControlRts = rtsDisabled;
  bool XonXoffOut = false, XonXoffIn = false, DsrSensitivity = false, TxContinueOnXoff = false;
};

// Sizes in bytes, time-outs in milliseconds. WriteSize (the output queue)
// and WriteTimeout (the wait for room in it) rule the sending; ReadSize and
// WriteSize are asked of drivers that size their queues on request.
struct TVaBuffers {
  int ReadSize = 4096, WriteSize = 2048, ReadTimeout = 1000, WriteTimeout = 1000;
};

struct LineSettings {
  int rate = 9600;  // bits per second, any positive value
  TVaDatabits databits = db8;
  TVaStopbits stopbits = sb1;
  TVaParity parity = paNone;
  TVaFlowControl flow;
};

// A program that holds a serial device, as the machine shows it.
struct PortHolder {
  int pid = 0;
  std::string program;  // its name as the kernel keeps it; "" when hidden
};

enum class CommFaultKind {
  Other,        // nothing more to say than the message
  NoDevice,     // the port name leads to no device
  CannotOpen,   // the device is there but could not be had; `code` says why
  LineRefused,  // the device or the line rules refused a setting
  NoGuiThread,  // no GUI thread to hand the port's events to; the error has no words of its own
};

// What a system's error code means for a port, as each platform reads its
// own codes (FaultMeaningOf, device.h).
enum class FaultMeaning {
  Unknown,
  Absent,               // nothing is there by that name
  NothingBehind,        // a device node with no device behind it
  NotPermitted,         // this user may not open it
  InUse,                // another program holds it
  InUseOrNotPermitted,  // the system gives one code for both
  NotSerial,            // it is no serial device
};

struct CommFault {
  CommFaultKind kind = CommFaultKind::Other;
  int code = 0;                     // the system's code of the failing call; 0 when none
  std::string port;                 // "COM3"
  std::string device;               // where the port name led, "/dev/ttyUSB0"; "" when nowhere
  std::string refused;              // the setting refused, "7 data bits"; "" when not known
  std::vector<PortHolder> holders;  // who held the device, when the open found out
};

class EVaCommError : public Exception {
 public:
  explicit EVaCommError(const std::string& message, CommFault fault = {})
      : Exception(message), fault_(std::move(fault)) {}
  const CommFault& Fault() const { return fault_; }
  // Names the port and its device where the raiser did not know them.
  void Locate(const std::string& port, const std::string& device);

 private:
  CommFault fault_;
};

// The line rate of a standard member, or 0 for brUser.
int StandardRate(TVaBaudrate rate);

// "<what> (<code>), <the system's text>", e.g. "Read error (5), Input/output error".
std::string SystemErrorText(const std::string& what, int code);
[[noreturn]] void RaiseSystemError(const std::string& what, int code);
// "Error writing dcb (<code>), <the system's text>", carrying the refused
// setting (e.g. "7 data bits"; "" when the failing call does not say).
[[noreturn]] void RaiseLineRefused(int code, const std::string& setting);
// "Can't open specified device <port> (Error n, <the system's text>)".
[[noreturn]] void RaiseCannotOpen(const std::string& port, int code, std::vector<PortHolder> holders = {});
// "Specified device not found (<port>)."
[[noreturn]] void RaiseNoDevice(const std::string& port, int code);

}  // namespace lunesk

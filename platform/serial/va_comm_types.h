#pragma once
// The settings and the error type of the serial port component.
#include <utility>

#include "platform/serial/comm_fault.h"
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

// Sizes in bytes, time-outs in milliseconds. Only WriteSize (the output
// queue) and WriteTimeout (the wait for room in it) change anything here:
// the Linux drivers size their input queues themselves, and reads never wait.
struct TVaBuffers {
  int ReadSize = 4096, WriteSize = 2048, ReadTimeout = 1000, WriteTimeout = 1000;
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

}  // namespace lunesk

#pragma once
// The far end of the COM port under test, as the relay (com_relay.cpp)
// gives it: a second COM port joined to the first like a null-modem cable.
// While it is open the device port exists; closing it unplugs that device.
#include <windows.h>

#include <chrono>
#include <string>

namespace lunesk {

// The two port numbers from $LUNESK_COM_PORTS ("41,42"); 0 when unset.
struct RelayPorts {
  unsigned device = 0;
  unsigned remote = 0;
};
RelayPorts PortsFromRelay();

class FarEnd {
 public:
  explicit FarEnd(unsigned port);
  ~FarEnd() { Close(); }
  FarEnd(const FarEnd&) = delete;
  FarEnd& operator=(const FarEnd&) = delete;

  bool Open();  // false when the port cannot be opened
  void Close();
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Sends `bytes` in one write, as a device hands over one packet.
  void Send(const std::string& bytes);
  // What arrives until `count` bytes are in or `timeout` passes.
  std::string Receive(size_t count, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

 private:
  unsigned port_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace lunesk

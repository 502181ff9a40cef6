#pragma once
// A pseudo-terminal standing in for a serial device. The test holds the far
// end (the master) and keeps the device end (the slave) open to read its
// line settings back; the device end is reached as "COMn" through a link
// (scratch_config_home.h). Raw from the start, so nothing the far end sends
// before the port opens comes back as an echo.
#include <termios.h>

#include <cstddef>
#include <string>

namespace lunesk {

class PtyPort {
 public:
  PtyPort();
  ~PtyPort();
  PtyPort(const PtyPort&) = delete;
  PtyPort& operator=(const PtyPort&) = delete;

  const std::string& SlavePath() const { return slave_path_; }
  int Master() const { return master_; }
  int Slave() const { return slave_; }

  // The far end sends all of `bytes`.
  void Write(const std::string& bytes) const;
  // The far end reads until `count` bytes came or `timeout_ms` passed
  // without any; returns what came.
  std::string Read(std::size_t count, int timeout_ms = 5000) const;
  // The far end goes away, as an unplugged adapter does.
  void CloseMaster();
  // Stops holding the device end, for a program of its own to connect to:
  // one that finds the device open elsewhere refuses it. The line settings
  // are then read through the far end, which shows the same.
  void LetGoOfSlave();

  // The device's line settings and speed as the driver holds them.
  termios SlaveSettings() const;
  int SlaveLineRate() const;
  // Whether the driver runs the frame bits `frame` (CSIZE, CSTOPB) when asked
  // directly; pseudo-terminals, for one, force 8 data bits.
  bool SlaveKeepsFrame(tcflag_t frame) const;

 private:
  int master_ = -1;
  int slave_ = -1;  // held open so the line settings can be read back
  int Line() const { return slave_ >= 0 ? slave_ : master_; }
  std::string slave_path_;
};

}  // namespace lunesk

#pragma once
// A pseudo-terminal standing in for a serial device in window tests. The
// test holds the far end (the master, raw); the slave side is reached as
// "COMn" through a link in a temporary XDG_CONFIG_HOME.
#include <termios.h>

#include <cstddef>
#include <string>

// Points XDG_CONFIG_HOME at a fresh temporary folder while it lives, with
// the port-link folder inside, so tests never see the user's own links.
class ScratchConfigHome {
 public:
  ScratchConfigHome();
  ~ScratchConfigHome();
  ScratchConfigHome(const ScratchConfigHome&) = delete;
  ScratchConfigHome& operator=(const ScratchConfigHome&) = delete;

  // Makes "COM<n>" lead to `target`, which need not exist; an earlier link
  // for it is replaced at once.
  void LinkCom(unsigned n, const std::string& target) const;
  const std::string& Path() const { return root_; }

 private:
  std::string root_;
  std::string saved_;
  bool had_saved_ = false;
};

class PtyPort {
 public:
  PtyPort();
  ~PtyPort();
  PtyPort(const PtyPort&) = delete;
  PtyPort& operator=(const PtyPort&) = delete;

  const std::string& SlavePath() const { return slave_path_; }

  // The far end sends all of `bytes`.
  void Write(const std::string& bytes) const;
  // The far end reads until `count` bytes came or `timeout_ms` passed
  // without any; returns what came.
  std::string Read(std::size_t count, int timeout_ms = 5000) const;
  // The far end goes away, as an unplugged adapter does.
  void CloseMaster();

  // The device's line settings and speed as the driver holds them.
  termios SlaveSettings() const;
  int SlaveLineRate() const;
  // Whether the driver runs the frame bits `frame` (CSIZE, CSTOPB) when asked
  // directly; pseudo-terminals, for one, force 8 data bits.
  bool SlaveKeepsFrame(tcflag_t frame) const;

 private:
  int master_ = -1;
  int slave_ = -1;  // held open so the line settings can be read back
  std::string slave_path_;
};

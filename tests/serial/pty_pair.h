#pragma once
// A pseudo-terminal pair as the far end of a serial line, and the folder of
// port links that makes its slave side a "COMn".
#include <string>

struct PtyPair {
  PtyPair();
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  void CloseMaster();
  // Writes all of `bytes` to the master side (the far end sending).
  void Send(const std::string& bytes);
  // Reads from the master until `count` bytes came or the time ran out.
  std::string Receive(size_t count, int timeoutMs = 5000);

  int master = -1;
  int slave = -1;  // kept open by the test, to read the line settings back
  std::string slavePath;
};

// Points XDG_CONFIG_HOME at a fresh temporary folder for the lifetime of
// the object, so that tests never see the user's own port links.
class PortLinks {
 public:
  PortLinks();
  ~PortLinks();
  PortLinks(const PortLinks&) = delete;
  PortLinks& operator=(const PortLinks&) = delete;

  // Makes "COM<n>" lead to `target`.
  void Link(unsigned n, const std::string& target);
  // Points the existing "COM<n>" at `target` in one step, as a device
  // manager re-points a link when an adapter is plugged in again.
  void Repoint(unsigned n, const std::string& target);
  const std::string& ConfigHome() const { return root_; }

 private:
  std::string root_;
  std::string savedXdg_;
  bool hadXdg_ = false;
};

// How many of this process's descriptors are open on the device that `fd`
// is open on (by device number, so it still counts once the device node is
// gone).
int DescriptorsOnDeviceOf(int fd);

// The output rate the kernel reports for the line of `fd`.
int KernelLineRate(int fd);

// CPU time this process has used, in seconds.
double ProcessCpuSeconds();

// Context switches (voluntary and forced) of every thread of this process
// but the calling one, summed: how often the component's threads woke.
long OtherThreadsSwitches();
// Threads and open descriptors of this process.
int ThreadCount();
int OpenDescriptorCount();

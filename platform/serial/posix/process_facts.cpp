#include "platform/serial/posix/process_facts.h"

#include <cstdlib>
#include <sstream>

#include "platform/serial/posix/small_file.h"

namespace lunesk {

namespace {

// The kernel's PF_KTHREAD, in the flags of /proc/<pid>/stat.
constexpr unsigned long kKernelThreadFlag = 0x00200000;
// Enough for a stat line, whose program name may hold anything.
constexpr size_t kMostStatBytes = 1024;
constexpr size_t kMostFdinfoBytes = 4096;

std::string ProcFile(const std::string& root, int pid, const std::string& name) {
  return root + "/proc/" + std::to_string(pid) + "/" + name;
}

// The flags, the ninth field of "pid (name) state ppid pgrp session tty_nr
// tpgid flags ...": counted from the name's last ')', as the name may
// itself hold blanks and parentheses.
bool StatFlags(const std::string& stat, unsigned long& flags) {
  const size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return false;
  std::istringstream fields(stat.substr(name_end + 1));
  std::string skipped;
  for (int i = 0; i < 6; ++i)
    if (!(fields >> skipped)) return false;
  return static_cast<bool>(fields >> flags);
}

}  // namespace

std::string ProgramName(const std::string& root, int pid) {
  const std::string comm = ReadSmallFile(ProcFile(root, pid, "comm"), 64);
  return comm.substr(0, comm.find('\n'));
}

bool IsKernelThread(const std::string& root, int pid) {
  unsigned long flags = 0;
  return StatFlags(ReadSmallFile(ProcFile(root, pid, "stat"), kMostStatBytes), flags) &&
         (flags & kKernelThreadFlag) != 0;
}

long PtyMasterIndex(const std::string& root, int pid, const std::string& fd) {
  std::istringstream lines(ReadSmallFile(ProcFile(root, pid, "fdinfo/" + fd), kMostFdinfoBytes));
  for (std::string line; std::getline(lines, line);) {
    if (line.compare(0, 10, "tty-index:") != 0) continue;
    char* end = nullptr;
    const long index = std::strtol(line.c_str() + 10, &end, 10);
    return end != line.c_str() + 10 && index >= 0 ? index : -1;
  }
  return -1;
}

}  // namespace lunesk

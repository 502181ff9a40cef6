#pragma once
// What <root>/proc tells of one process, read without waiting on anyone.
#include <string>

namespace lunesk {

// The program's name as the kernel keeps it; "" when hidden.
std::string ProgramName(const std::string& root, int pid);

// A kernel thread: it has no descriptors, and holds no device of anyone's.
bool IsKernelThread(const std::string& root, int pid);

// The pseudo-terminal whose master the descriptor `fd` of `pid` holds (the
// n of /dev/pts/n), as its fdinfo names it; -1 for any other descriptor.
long PtyMasterIndex(const std::string& root, int pid, const std::string& fd);

}  // namespace lunesk

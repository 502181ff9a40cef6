#pragma once
// The lock files serial programs leave in /run/lock and /var/lock: what
// they are called for a device, and the pid one names.
#include <string>
#include <vector>

namespace lunesk {

// LCK.. and the name of the device, or its path below /dev with '_' for
// '/' (LCK..pts_3), for the device by the name it was given and by the
// path its links lead to.
std::vector<std::string> LockFileNames(const std::string& given, const std::string& resolved);

// The pid the lock file at `path` names; 0 for none. Only a regular file
// is read: a FIFO or a link in a folder anyone may write is no lock.
int LockFilePid(const std::string& path);

}  // namespace lunesk

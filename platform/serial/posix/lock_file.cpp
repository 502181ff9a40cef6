#include "platform/serial/posix/lock_file.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/serial/posix/small_file.h"

namespace lunesk {

namespace {

// Ten digits and a newline, or a binary number, with room for blanks.
constexpr size_t kMostLockBytes = 31;

}  // namespace

std::vector<std::string> LockFileNames(const std::string& given, const std::string& resolved) {
  std::vector<std::string> names;
  for (const std::string& path : {resolved, given}) {
    const std::string base = path.substr(path.rfind('/') + 1);
    std::string below = path.compare(0, 5, "/dev/") == 0 ? path.substr(5) : base;
    std::replace(below.begin(), below.end(), '/', '_');
    for (const std::string& name : {base, below})
      if (!name.empty() && std::find(names.begin(), names.end(), "LCK.." + name) == names.end())
        names.push_back("LCK.." + name);
  }
  return names;
}

// Ten ASCII digits padded with blanks, as most serial programs write it, or
// the binary number of older ones.
int LockFilePid(const std::string& path) {
  const std::string text = ReadSmallFile(path, kMostLockBytes);
  if (text.size() == sizeof(int) && text.find_first_not_of(" \n0123456789") != std::string::npos) {
    int pid = 0;
    std::memcpy(&pid, text.data(), sizeof pid);
    return pid;
  }
  const size_t digits = text.find_first_not_of(' ');
  if (digits == std::string::npos || !std::isdigit(static_cast<unsigned char>(text[digits]))) return 0;
  const long pid = std::strtol(text.c_str() + digits, nullptr, 10);
  return pid > 0 && pid < INT_MAX ? static_cast<int>(pid) : 0;
}

}  // namespace lunesk

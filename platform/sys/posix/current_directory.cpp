/*
 * Calls getcwd with a buffer that doubles from 256 bytes on each ERANGE, then cuts it at the
 * terminating null.
 */
#include "platform/sys/current_directory.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace lunesk {

std::string GetCurrentDirectory() {
  std::string buffer(256, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) throw std::system_error(errno, std::generic_category(), "getcwd");
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(buffer.find('\0'));
  return buffer;
}

}  // namespace lunesk

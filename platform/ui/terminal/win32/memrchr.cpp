/*
 * Searches from the last byte down, so its first match is the last occurrence; size 0 gives null.
 */
#include "platform/ui/terminal/win32/memrchr.h"

extern "C" void* memrchr(const void* memory, int byte, std::size_t size) {
  const unsigned char* bytes = static_cast<const unsigned char*>(memory);
  while (size > 0) {
    --size;
    if (bytes[size] == static_cast<unsigned char>(byte)) {
      return const_cast<unsigned char*>(bytes + size);
    }
  }
  return nullptr;
}

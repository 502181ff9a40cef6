// Chunk memory on Windows: pages committed straight from the system.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/ui/terminal/terminal_buffer.h"

namespace lunesk {

// MEM_RELEASE requires a size of 0 and frees the whole reservation, so the length kept in Unmap is
// not needed here.
void TerminalBuffer::Unmap::operator()(char* memory) const { ::VirtualFree(memory, 0, MEM_RELEASE); }

TerminalBuffer::Chunk TerminalBuffer::MakeChunk(std::string_view bytes, std::size_t capacity) {
  constexpr std::size_t kPage = 4096;
  // Rounded up to whole pages: 5000 becomes 8192. The minimum of 1 turns an empty request into one
  // page, as VirtualAlloc refuses a length of 0.
  const std::size_t length = (std::max({capacity, bytes.size(), std::size_t{1}}) + kPage - 1) / kPage * kPage;
  void* memory = ::VirtualAlloc(nullptr, length, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (memory == nullptr) throw std::bad_alloc();
  Chunk chunk;
  chunk.capacity = length;
  chunk.data = std::unique_ptr<char, Unmap>(static_cast<char*>(memory), Unmap{length});
  std::memcpy(chunk.data.get(), bytes.data(), bytes.size());
  chunk.size = bytes.size();
  return chunk;
}

}  // namespace lunesk

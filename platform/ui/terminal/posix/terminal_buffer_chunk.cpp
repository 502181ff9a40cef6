// Chunk memory on POSIX: anonymous pages, mapped in at once.
#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/ui/terminal/terminal_buffer.h"

namespace lunesk {

// munmap needs the mapped length, so the deleter carries it along with the pointer.
void TerminalBuffer::Unmap::operator()(char* memory) const { munmap(memory, length); }

TerminalBuffer::Chunk TerminalBuffer::MakeChunk(std::string_view bytes, std::size_t capacity) {
  constexpr std::size_t kPage = 4096;
  // Rounds up to whole pages, so 5000 bytes become 8192. The minimum of 1 is there because mmap
  // rejects a zero length.
  const std::size_t length = (std::max({capacity, bytes.size(), std::size_t{1}}) + kPage - 1) / kPage * kPage;
  void* memory = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  Chunk chunk;
  // The rounded length, so a chunk may hold more than was asked for.
  chunk.capacity = length;
  chunk.data = std::unique_ptr<char, Unmap>(static_cast<char*>(memory), Unmap{length});
  std::memcpy(chunk.data.get(), bytes.data(), bytes.size());
  chunk.size = bytes.size();
  return chunk;
}

}  // namespace lunesk

/*
 * Keeps a counter and an array of entries in one shared mapping, which must exist before the fork
 * for both processes to see it. Nothing is locked, so it relies on a single writer.
 */
#include "bench/receive/write_log.h"

#include <sys/mman.h>
#include <time.h>

#include <new>

namespace lunesk {

std::int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

WriteLog::WriteLog(std::size_t capacity) : capacity_(capacity) {
  // The extra slot holds the count and keeps the entries aligned: with 16-byte entries, a capacity
  // of 3 maps 64 bytes.
  mapped_bytes_ = sizeof(Entry) * (capacity + 1);
  // Shared and anonymous: a forked writer's notes are seen here.
  void* memory = mmap(nullptr, mapped_bytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  count_ = static_cast<std::size_t*>(memory);
  entries_ = reinterpret_cast<Entry*>(static_cast<char*>(memory) + sizeof(Entry));
  *count_ = 0;
}

WriteLog::~WriteLog() { munmap(count_, mapped_bytes_); }

void WriteLog::Note(std::int64_t began_ns, std::size_t sent) {
  if (*count_ < capacity_) entries_[(*count_)++] = {began_ns, sent};
}

std::span<const WriteLog::Entry> WriteLog::Entries() const { return {entries_, *count_}; }

}  // namespace lunesk

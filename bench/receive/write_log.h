#pragma once
// The far end's writes, noted by the writer process in memory it shares
// with the window's process: when each write began and how many bytes had
// been sent once it ended. The window's side reads them after the writer
// has exited.
#include <cstddef>
#include <cstdint>
#include <span>

namespace lunesk {

// CLOCK_MONOTONIC in nanoseconds: the one clock both processes read.
std::int64_t MonotonicNs();

class WriteLog {
 public:
  struct Entry {
    std::int64_t began_ns;
    std::size_t sent;  // bytes sent in all, this write included
  };

  // Room for `capacity` writes; later ones go unnoted.
  explicit WriteLog(std::size_t capacity);
  ~WriteLog();
  WriteLog(const WriteLog&) = delete;
  WriteLog& operator=(const WriteLog&) = delete;

  void Note(std::int64_t began_ns, std::size_t sent);
  std::span<const Entry> Entries() const;

 private:
  std::size_t mapped_bytes_ = 0;
  std::size_t capacity_ = 0;
  std::size_t* count_ = nullptr;  // first in the shared mapping
  Entry* entries_ = nullptr;      // after it
};

}  // namespace lunesk

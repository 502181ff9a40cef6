#pragma once
// The devices whose feeds the benchmark plays: how many bytes each hands
// over at a time and how often.
#include <cstddef>

namespace lunesk {

struct Feed {
  const char* name;
  std::size_t chunk;
  long period_ns;
};

// Line time of `bytes` at `baud` with 10 bits a byte, in nanoseconds.
constexpr long LineTimeNs(std::size_t bytes, long baud) { return static_cast<long>(bytes * 10'000'000'000 / baud); }

inline constexpr Feed kFeeds[] = {
    {"64-byte packets at 3 Mbaud", 64, LineTimeNs(64, 3'000'000)},
    {"single bytes at 115200", 1, LineTimeNs(1, 115'200)},
    {"12 bytes each ms at 115200", 12, 1'000'000},
    {"300 bytes each ms at 3 Mbaud", 300, 1'000'000},
};

// The bytes `feed` hands over in `seconds`.
inline std::size_t FeedTotal(const Feed& feed, int seconds) {
  return feed.chunk * static_cast<std::size_t>(seconds * 1e9 / feed.period_ns);
}

}  // namespace lunesk

#pragma once
// What the far end of the line sends in a benchmark run and what the window
// must show for it; the same on every platform the window runs on.
#include <cstddef>
#include <string>

namespace lunesk {

enum class Shape { Hex, TextLines, TextUnbroken };

// `total` bytes in the given shape: every byte value for HEX, printable
// text with CR LF every 80 characters, or printable text with no breaks.
std::string StreamBytes(Shape shape, std::size_t total);
// The terminal text the window shows for `bytes`.
std::string ExpectedDisplay(Shape shape, const std::string& bytes);

// How a device hands its bytes over: `chunk` bytes every `period_ns`, as a
// USB adapter passes on its packets or a UART its single bytes; chunk 0
// sends everything as fast as the line takes it.
struct FeedPace {
  std::size_t chunk = 0;
  long period_ns = 0;
};

}  // namespace lunesk

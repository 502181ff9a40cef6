// Input in the shapes devices deliver it, on every platform from this one
// source (line_test.h gives each platform's line).
#include <chrono>
#include <cstdio>
#include <string>

#include "tests/serial/line_test.h"

namespace lunesk {

namespace {

using Clock = std::chrono::steady_clock;

// Every byte value, over and over, in an order that shows a reordered, lost
// or doubled byte.
char PatternByte(std::size_t i) { return static_cast<char>((i * 7 + i / 256) & 0xff); }

// Each shape sent once and then nothing more: every byte arrives, in order,
// so the last one of each shape is announced without waiting for further
// input. How long the last one took after it was sent is printed; the bound
// of two frames is the pacer's (serial_parts_test.cpp).
TEST_F(LineTest, BytesInEveryShapeArriveWholeAndInOrder) {
  struct Case {
    const char* name;
    std::size_t pieces;
    std::size_t piece_size;
    std::chrono::microseconds gap;
  };
  using us = std::chrono::microseconds;
  const Case cases[] = {
      {"lone bytes 200 ms apart", 3, 1, us(200000)},
      {"single bytes 0.09 ms apart", 1000, 1, us(90)},
      {"64-byte packets 0.21 ms apart", 300, 64, us(210)},
      {"a flood", 64, 4096, us(0)},
      {"single bytes 0.1 ms apart", 200, 1, us(100)},
      {"single bytes 1 ms apart", 40, 1, us(1000)},
      {"single bytes 2 ms apart", 16, 1, us(2000)},
      {"single bytes 10 ms apart", 5, 1, us(10000)},
      {"64-byte packets 1 ms apart", 20, 64, us(1000)},
      {"one burst", 1, 3000, us(0)},
      {"a lone byte", 1, 1, us(0)},
  };
  std::string sent;
  std::size_t next = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Spun rather than slept: some systems' sleeps are far coarser than the gaps.
    auto due = Clock::now();
    for (std::size_t p = 0; p < c.pieces; ++p) {
      while (Clock::now() < due) {
      }
      std::string piece;
      for (std::size_t i = 0; i < c.piece_size; ++i) piece += PatternByte(next++);
      Send(piece);
      sent += piece;
      due += c.gap;
    }
    const auto last_sent = Clock::now();
    ASSERT_TRUE(ReceiveUntil(sent.size())) << received.size() << " of " << sent.size() << " bytes";
    std::printf("%s: the last byte shown %.1f ms after it was sent\n", c.name,
                std::chrono::duration<double, std::milli>(Clock::now() - last_sent).count());
    EXPECT_TRUE(received == sent);
  }
  EXPECT_TRUE(gui.errors.empty());
}

}  // namespace

}  // namespace lunesk

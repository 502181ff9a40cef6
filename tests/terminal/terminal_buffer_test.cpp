/*
 * Checks appending, reading, replacing and dropping from the front against a plain std::string
 * that takes the same changes. Offsets are built from kChunkSize, so that reads and edits meet
 * chunk boundaries whatever its value. Positions count from the first byte ever appended, not from
 * the oldest byte still held.
 */
#include "platform/ui/terminal/terminal_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace lunesk {
namespace {

// Steps of 7 modulo 26 run through all 26 letters before repeating (a, h, o, v, c, ...), so
// neighbours differ and a lost or shifted byte shows up in a comparison.
std::string Pattern(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7) % 26);
  return s;
}

TEST(TerminalBuffer, SmallAppendsAcrossChunksKeepEveryByte) {
  TerminalBuffer buffer;
  const std::string all = Pattern(3 * TerminalBuffer::kChunkSize + 11);
  for (std::size_t at = 0; at < all.size(); at += 7) buffer.Append(std::string_view(all).substr(at, 7));
  EXPECT_EQ(buffer.Size(), all.size());
  EXPECT_EQ(buffer.Copy(buffer.Begin(), buffer.End()), all);
  EXPECT_EQ(buffer.At(TextPos{TerminalBuffer::kChunkSize}), all[TerminalBuffer::kChunkSize]);
}

TEST(TerminalBuffer, PeekAcrossAChunkBoundaryGathersTheBytes) {
  TerminalBuffer buffer;
  const std::string all = Pattern(2 * TerminalBuffer::kChunkSize);
  buffer.Append(all);
  std::string scratch;
  // Three bytes lie before the boundary and three after it.
  const std::size_t at = TerminalBuffer::kChunkSize - 3;
  EXPECT_EQ(buffer.Peek(TextPos{at}, 6, scratch), all.substr(at, 6));
  EXPECT_EQ(buffer.Peek(TextPos{5}, 4, scratch), all.substr(5, 4));
}

TEST(TerminalBuffer, ReplaceEditsAnywhereAndKeepsAppending) {
  struct Case {
    std::size_t from, to;
    std::string bytes;
  };
  const std::size_t chunk = TerminalBuffer::kChunkSize;
  // The text is 2 * chunk + 100 bytes long, so the fifth case inserts at the very end and the last
  // one removes everything.
  const Case cases[] = {
      {0, 0, "head"},
      {10, 20, ""},
      {chunk - 2, chunk + 2, "XY"},
      {chunk, chunk, std::string(chunk + 5, 'z')},
      {2 * chunk + 100, 2 * chunk + 100, "tail"},
      {0, 2 * chunk + 100, ""},
  };
  for (const Case& c : cases) {
    TerminalBuffer buffer;
    std::string expected = Pattern(2 * chunk + 100);
    buffer.Append(expected);
    buffer.Replace(TextPos{c.from}, TextPos{c.to}, c.bytes);
    expected.replace(c.from, c.to - c.from, c.bytes);
    // Appending after the edit shows that the end is still in the right place, even when the edit
    // emptied the buffer.
    buffer.Append("++");
    expected += "++";
    EXPECT_EQ(buffer.Copy(buffer.Begin(), buffer.End()), expected) << c.from << ".." << c.to;
  }
}

TEST(TerminalBuffer, DroppingTheFrontKeepsPositionsCounting) {
  TerminalBuffer buffer;
  const std::string all = Pattern(3 * TerminalBuffer::kChunkSize);
  buffer.Append(all);
  const std::size_t cut = TerminalBuffer::kChunkSize + 17;
  buffer.DropFront(TextPos{cut});
  EXPECT_EQ(buffer.Begin(), TextPos{cut});
  EXPECT_EQ(buffer.End(), TextPos{all.size()});
  EXPECT_EQ(buffer.At(TextPos{cut}), all[cut]);
  EXPECT_EQ(buffer.Copy(TextPos{cut}, buffer.End()), all.substr(cut));
  buffer.DropFront(buffer.End());
  EXPECT_EQ(buffer.Size(), 0u);
  buffer.Append("new");
  EXPECT_EQ(buffer.Copy(buffer.Begin(), buffer.End()), "new");
  // An emptied buffer does not start again at 0: "new" begins where the dropped text ended.
  EXPECT_EQ(buffer.Begin(), TextPos{all.size()});
}

}  // namespace
}  // namespace lunesk

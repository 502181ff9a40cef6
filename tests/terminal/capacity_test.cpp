// The capacity bounds the whole store, whatever the stream: text, line index
// and row checkpoints stay within it, and cost under two bytes a character
// over a fixed base, while the newest bytes stay and their lines and rows
// are found as in a store that never trimmed.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/ui/terminal/terminal_model.h"

namespace lunesk {
namespace {

constexpr std::size_t kCapacity = 8 << 20;
constexpr std::size_t kStreamed = 5 * kCapacity / 2;
constexpr std::size_t kPacket = 64;             // what an adapter delivers at once
constexpr std::size_t kPacketsPerFrame = 4096;  // a repaint lays the rows out
constexpr std::size_t kBase = TerminalModel::kMinimumMemory;

std::string Repeated(const std::string& piece) {
  std::string stream;
  while (stream.size() < kStreamed) stream += piece;
  stream.resize(kStreamed);
  return stream;
}

std::string RandomBytes() {
  std::mt19937 random(5);
  std::string stream(kStreamed, '\0');
  for (char& c : stream) c = static_cast<char>(random());
  return stream;
}

// Rows, lines and line ends of `model` and of `fresh`, sampled, as offsets
// from each one's start.
void ExpectSameLayout(TerminalModel& model, TerminalModel& fresh, int columns) {
  const LineIndex& lines = model.Lines();
  const LineIndex& fresh_lines = fresh.Lines();
  ASSERT_EQ(lines.Count(), fresh_lines.Count());
  const std::size_t size = model.Size();
  for (std::size_t step = 0; step <= 64; ++step) {
    const std::size_t line = (lines.Count() - 1) * step / 64;
    EXPECT_EQ(lines.Start(line) - model.Begin(), fresh_lines.Start(line) - fresh.Begin()) << line;
    EXPECT_EQ(lines.ContentEnd(line) - model.Begin(), fresh_lines.ContentEnd(line) - fresh.Begin()) << line;
    const std::size_t offset = size * step / 64;
    EXPECT_EQ(lines.LineOf(model.Begin() + offset), fresh_lines.LineOf(fresh.Begin() + offset)) << offset;
  }
  const RowLayout& rows = model.LayOutRows(columns);
  const RowLayout& fresh_rows = fresh.LayOutRows(columns);
  ASSERT_EQ(rows.RowCount(), fresh_rows.RowCount());
  for (std::size_t step = 0; step <= 64; ++step) {
    const std::uint64_t number = (rows.RowCount() - 1) * step / 64;
    const Row row = rows.RowAt(number);
    const Row fresh_row = fresh_rows.RowAt(number);
    EXPECT_EQ(row.start - model.Begin(), fresh_row.start - fresh.Begin()) << number;
    EXPECT_EQ(row.stop - model.Begin(), fresh_row.stop - fresh.Begin()) << number;
    EXPECT_EQ(row.next - model.Begin(), fresh_row.next - fresh.Begin()) << number;
    EXPECT_EQ(rows.RowContaining(row.start).number, number);
  }
}

TEST(Capacity, WholeStoreStaysWithinItWhateverTheStream) {
  struct Case {
    const char* name;
    std::string stream;
    int columns;
  };
  const Case cases[] = {
      {"only LF", Repeated("\n"), 80},
      {"CR LF pairs", Repeated("\r\n"), 80},
      {"random bytes", RandomBytes(), 80},
      {"one endless line, a row per character", Repeated("0123456789ABCDEF"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalModel model;
    model.SetCapacity(kCapacity);
    std::size_t worst = 0;
    for (std::size_t at = 0, packets = 0; at < c.stream.size(); at += kPacket) {
      model.Append(std::string_view(c.stream).substr(at, kPacket));
      if (++packets % kPacketsPerFrame == 0) model.LayOutRows(c.columns);
      const std::size_t memory = model.MemoryBytes();
      worst = std::max(worst, memory);
      ASSERT_LE(memory, kCapacity) << "at " << at;
      ASSERT_LE(memory, kBase + 2 * model.Size()) << "at " << at;
    }
    model.LayOutRows(c.columns);
    EXPECT_LE(model.MemoryBytes(), kCapacity);
    // It did trim, and trimmed no more than it needed to.
    EXPECT_EQ(model.End(), TextPos{c.stream.size()});
    EXPECT_GE(model.Size(), kCapacity / 2);
    EXPECT_GE(worst, kCapacity * 3 / 4);

    const std::string kept = model.Copy(model.Begin(), model.End());
    ASSERT_EQ(kept, c.stream.substr(c.stream.size() - kept.size()));
    TerminalModel fresh;
    for (std::size_t at = 0; at < kept.size(); at += 65536) fresh.Append(std::string_view(kept).substr(at, 65536));
    ExpectSameLayout(model, fresh, c.columns);
  }
}

}  // namespace
}  // namespace lunesk

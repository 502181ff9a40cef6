// Word wrap: rows break after a space, a word longer than a row breaks at
// the row's end, and HEX text breaks between its three-character groups.
#include "platform/ui/terminal/row_layout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/ui/terminal/terminal_model.h"
#include "tests/terminal/layout_helpers.h"

namespace lunesk {
namespace {

using test::RowsOf;
using test::SpansOf;
using Rows = std::vector<std::string>;

// Counts up from 00 in two-digit groups, each with its space, so the text is 3 * count bytes long:
// i = 26 gives "1A ". After FF it starts again at 00.
std::string HexGroups(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    static const char kDigits[] = "0123456789ABCDEF";
    text += kDigits[(i / 16) % 16];
    text += kDigits[i % 16];
    text += ' ';
  }
  return text;
}

TEST(RowLayout, WrapsWordsAtTheWidth) {
  struct Case {
    std::string text;
    int columns;
    Rows rows;
  };
  // At width 5, "ab abcdefghij" first breaks after the space; the ten-letter word then starts its
  // own row and is cut after five letters.
  const Case cases[] = {
      {"hello world foo", 8, {"hello ", "world ", "foo"}},
      {"hello world foo", 10, {"hello ", "world foo"}},
      {"hello world", 5, {"hello ", "world"}},  // the space just past the edge hangs there
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"ab abcdefghij", 5, {"ab ", "abcde", "fghij"}},
      {"abc", 3, {"abc"}},
      {"", 5, {""}},
      {"a\r\nbcdef", 2, {"a", "bc", "de", "f"}},
  };
  for (const Case& c : cases) {
    TerminalModel model;
    model.Append(c.text);
    EXPECT_EQ(RowsOf(model, c.columns), c.rows) << c.text << " at " << c.columns;
  }
}

TEST(RowLayout, HexTextBreaksBetweenGroups) {
  const std::string text = HexGroups(100);
  for (int columns = 3; columns <= 40; ++columns) {
    TerminalModel model;
    for (std::size_t at = 0; at < text.size(); at += 3) model.Append(text.substr(at, 3));
    const Rows rows = RowsOf(model, columns);
    // The last group's space may hang past the edge, so n groups need only 3n - 1 cells: width 5
    // holds two groups, width 4 just one.
    const std::size_t groups_per_row = static_cast<std::size_t>((columns + 1) / 3);
    // The last row is left out, as it may hold fewer groups: at width 9, 100 groups fill 33 rows
    // and leave one over.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
      EXPECT_EQ(rows[i].size(), 3 * groups_per_row) << "row " << i << " at width " << columns;
    }
    std::string joined;
    for (const std::string& row : rows) joined += row;
    // The text has no line ends, so the rows joined must give back every byte, none lost or
    // repeated.
    EXPECT_EQ(joined, text);
  }
}

TEST(RowLayout, ExplicitHexRows) {
  TerminalModel model;
  model.Append("41 42 43 44 45 ");
  EXPECT_EQ(RowsOf(model, 7), (Rows{"41 42 ", "43 44 ", "45 "}));
  EXPECT_EQ(RowsOf(model, 6), (Rows{"41 42 ", "43 44 ", "45 "}));
  EXPECT_EQ(RowsOf(model, 5), (Rows{"41 42 ", "43 44 ", "45 "}));
  EXPECT_EQ(RowsOf(model, 4), (Rows{"41 ", "42 ", "43 ", "44 ", "45 "}));
}

TEST(RowLayout, FindsRowsByNumberAndByPosition) {
  TerminalModel model;
  model.Append(HexGroups(1000));  // more rows than one checkpoint step
  const RowLayout& layout = model.LayOutRows(9);
  // Three groups fill a row of 9, so 1000 groups make 333 full rows and one with a single group.
  ASSERT_EQ(layout.RowCount(), 334u);
  for (const std::uint64_t number : {0u, 1u, 63u, 64u, 65u, 200u, 333u}) {
    const Row row = layout.RowAt(number);
    EXPECT_EQ(row.number, number);
    // Full rows hold 9 bytes each, so row 200 starts at 1800.
    EXPECT_EQ(row.start, TextPos{number * 9});
    EXPECT_EQ(layout.RowContaining(row.start).number, number);
    EXPECT_EQ(layout.RowContaining(row.start + 8).number, number);
  }
  // The end position, 3000, lies one past the last byte and still belongs to the last row.
  EXPECT_EQ(layout.RowContaining(model.End()).number, 333u);
}

TEST(RowLayout, WidthChangeRewraps) {
  TerminalModel model;
  model.Append(HexGroups(10));
  EXPECT_EQ(model.LayOutRows(30).RowCount(), 1u);
  EXPECT_EQ(model.LayOutRows(3).RowCount(), 10u);
  // Going back to the first width must leave nothing of the ten narrow rows behind.
  EXPECT_EQ(model.LayOutRows(30).RowCount(), 1u);
}

// Every edit must leave the same lines and rows as the edited text laid out afresh.
TEST(RowLayout, EditsMatchAFreshLayout) {
  // The fixed seed repeats the same edits in each run, so a failing step can be reached again.
  std::mt19937 random(7);
  const std::string alphabet = "ab \t\r\n";
  TerminalModel model;
  std::string text;
  for (int step = 0; step < 400; ++step) {
    const std::size_t from = random() % (text.size() + 1);
    // The range is at most three bytes and stays inside the text; with from at the end it is
    // empty, and Replace only inserts.
    const std::size_t to = from + random() % (text.size() - from + 1) % 4;
    std::string bytes;
    for (std::size_t n = random() % 4; n > 0; --n) bytes += alphabet[random() % alphabet.size()];
    if (step % 3 == 0) {
      model.Append(bytes);
      text += bytes;
    } else {
      // Plain offsets serve as positions only while the text starts at position 0, so nothing may
      // be cut from its front here.
      model.Replace(TextPos{from}, TextPos{to}, bytes);
      text.replace(from, to - from, bytes);
    }
    const int columns = 1 + static_cast<int>(random() % 5);
    TerminalModel fresh;
    fresh.Append(text);
    ASSERT_EQ(SpansOf(model, columns), SpansOf(fresh, columns)) << "step " << step;
  }
}

TEST(Capacity, OldTextGivesWayInLargeStepsAndNewTextStays) {
  TerminalModel model;
  model.SetCapacity(800);
  std::string all;
  for (int i = 0; i < 500; ++i) {
    const std::string piece = "line " + std::to_string(i) + "\r\n";
    model.Append(piece);
    all += piece;
    // Laying out only now and then lets several appends pile up between two layouts.
    if (i % 17 == 0) model.LayOutRows(10);
    ASSERT_LE(model.Size(), 800u);
  }
  const std::string kept = model.Copy(model.Begin(), model.End());
  EXPECT_EQ(kept, all.substr(all.size() - kept.size()));
  // Positions count all bytes ever appended, also those dropped: the end is 4890 here, though at
  // most 800 bytes are kept.
  EXPECT_EQ(model.End(), TextPos{all.size()});
  EXPECT_GE(model.Size(), 800u * 3 / 4);
  TerminalModel fresh;
  fresh.Append(kept);
  // Spans are offsets from each model's own start, so the two compare equal although their
  // positions differ.
  EXPECT_EQ(SpansOf(model, 10), SpansOf(fresh, 10));
}

TEST(Capacity, OneAppendLargerThanTheCapacityKeepsItsEnd) {
  TerminalModel model;
  model.SetCapacity(100);
  model.Append(std::string(50, 'a'));
  const std::string big = HexGroups(200);
  model.Append(big);
  const std::string kept = model.Copy(model.Begin(), model.End());
  // An empty string would pass both checks below, so it is ruled out first.
  ASSERT_FALSE(kept.empty());
  EXPECT_LE(kept.size(), 100u);
  // The 600 new bytes alone exceed the capacity, so no 'a' may remain and the new text loses its
  // own front.
  EXPECT_EQ(kept, big.substr(big.size() - kept.size()));
}

}  // namespace
}  // namespace lunesk

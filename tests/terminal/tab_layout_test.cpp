// Word wrap with tabs: a tab reaches to the next stop of 8 columns from the
// row's start, breaks a row as a blank does, and ends the row when it reaches
// past the row's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/terminal/terminal_model.h"
#include "tests/terminal/layout_helpers.h"

namespace lunesk {
namespace {

using test::RowsOf;
using test::SpansOf;
using Rows = std::vector<std::string>;

TEST(TabLayout, TabsTakeTheirCellsInTheWrap) {
  struct Case {
    std::string text;
    int columns;
    Rows rows;
  };
  const Case cases[] = {
      {"abcdefg\tXY", 10, {"abcdefg\tXY"}},  // the tab takes one cell, up to 8
      {"\tab", 10, {"\tab"}},                // 8 + 2 cells: a full row
      {"\tabc", 10, {"\t", "abc"}},          // one cell too many: breaks after the tab
      {"ab\tcdefgh", 10, {"ab\t", "cdefgh"}},
      {"abcdefghi\tXY", 10, {"abcdefghi\t", "XY"}},    // reaches past the end: ends the row
      {"abcdefghij\tXY", 10, {"abcdefghij\t", "XY"}},  // starts at the end: hangs there
      {"a b\tcd", 6, {"a b\t", "cd"}},
      {"\t\t\t", 10, {"\t\t", "\t"}},  // three bytes, but 24 cells
      {"\tab", 4, {"\t", "ab"}},       // a row narrower than a tab stop
      {"abcdefghijkl\tmn", 5, {"abcde", "fghij", "kl\t", "mn"}},
      {"word\tword\tword\tword", 20, {"word\tword\tword\t", "word"}},
      {"x\tx\tx\tx\tx\tx\tx", 20, {"x\tx\tx\t", "x\tx\tx\t", "x"}},
      {"abcdefghi\r\n\tx", 10, {"abcdefghi", "\tx"}},  // a new line starts at its first stop
      {"ab\tc\rd\te\nf\tg", 80, {"ab\tc", "d\te", "f\tg"}},
  };
  for (const Case& c : cases) {
    TerminalModel model;
    model.Append(c.text);
    EXPECT_EQ(RowsOf(model, c.columns), c.rows) << testing::PrintToString(c.text) << " at " << c.columns;
  }
}

TEST(TabLayout, SplittingTheInputAnywhereGivesTheSameLayout) {
  test::ExpectSameLayoutSplitAnywhere("a\tbc\t\tdefghij\tk lmn\r\n\topq\trs\tt\tuvwxyz\t", {1, 5, 8, 9, 13, 80});
}

// Rows past the first checkpoints are found again from them, tabs and all.
TEST(TabLayout, RowsAreFoundFromTheCheckpoints) {
  TerminalModel model;
  std::string text;
  for (int i = 0; i < 500; ++i) text += "ab\tcd\t";
  model.Append(text);
  const RowLayout& layout = model.LayOutRows(20);
  // "ab\tcd\t" takes 16 cells; the next "ab" fits, its tab reaches past 20.
  ASSERT_EQ(RowsOf(model, 20)[0], "ab\tcd\tab\t");
  const std::uint64_t count = layout.RowCount();
  ASSERT_GT(count, 2 * RowLayout::kCheckpointRows);
  Row row = layout.RowAt(0);
  do {
    EXPECT_EQ(layout.RowAt(row.number).start, row.start);
    EXPECT_EQ(layout.RowContaining(row.start).number, row.number);
    EXPECT_EQ(layout.RowContaining(row.stop - 1).number, row.number);
  } while (layout.Advance(row));
}

}  // namespace
}  // namespace lunesk

// Line ends: CR LF, a lone CR and a lone LF each end a line, however the
// bytes are split into appends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/terminal/terminal_model.h"
#include "tests/terminal/layout_helpers.h"

namespace lunesk {
namespace {

using test::RowsOf;
using test::SpansOf;

// Reads the lines through the index alone, so no width or wrap plays a part. ContentEnd stops
// before the line end's bytes, so none of them show up in the strings.
std::vector<std::string> Lines(std::string_view text) {
  TerminalModel model;
  model.Append(text);
  std::vector<std::string> lines;
  const LineIndex& index = model.Lines();
  for (std::size_t i = 0; i < index.Count(); ++i) {
    lines.push_back(model.Copy(index.Start(i), index.ContentEnd(i)));
  }
  return lines;
}

TEST(LineBreaks, EachKindOfLineEndEndsOneLine) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A line end at the very end opens an empty last line, so "a\r" gives two lines, and even ""
  // gives one. In "a\r\r\nb" the first CR ends "a" and the CR LF ends an empty line.
  const Case cases[] = {
      {"", {""}},
      {"abc", {"abc"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\r", {"a", ""}},
      {"\r\n", {"", ""}},
      {"\n\n", {"", "", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(LineBreaks, SplittingTheInputAnywhereGivesTheSameLayout) {
  // Some splits part a CR from its LF: the layout in between has already ended the line at the CR,
  // and the late LF must not add another.
  test::ExpectSameLayoutSplitAnywhere("ab\r\r\ncd\ref\n\ngh\r\n\rij klm nopqrs\r", {1, 3, 4, 80});
}

TEST(LineBreaks, LineEndsTakeNoCellsAndStartNewRows) {
  TerminalModel model;
  model.Append("one\r\ntwo\rthree\nfour\x01");
  EXPECT_EQ(RowsOf(model, 80), (std::vector<std::string>{"one", "two", "three", "four\x01"}));
}

}  // namespace
}  // namespace lunesk

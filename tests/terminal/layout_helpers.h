#pragma once
// Reading a model's rows back as plain values, so tests compare layouts.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/terminal/terminal_model.h"

namespace lunesk::test {

// One row as offsets from the text's start: shown range and next row start.
struct RowSpan {
  std::uint64_t start, stop, next;
  bool operator==(const RowSpan&) const = default;
};

inline std::vector<RowSpan> SpansOf(TerminalModel& model, int columns) {
  const RowLayout& layout = model.LayOutRows(columns);
  std::vector<RowSpan> spans;
  Row row = layout.RowAt(0);
  do {
    spans.push_back({row.start - model.Begin(), row.stop - model.Begin(), row.next - model.Begin()});
  } while (layout.Advance(row));
  return spans;
}

inline std::vector<std::string> RowsOf(TerminalModel& model, int columns) {
  const RowLayout& layout = model.LayOutRows(columns);
  std::vector<std::string> rows;
  Row row = layout.RowAt(0);
  do {
    rows.push_back(model.Copy(row.start, row.stop));
  } while (layout.Advance(row));
  return rows;
}

// Bugs that live across append boundaries: the input split into two
// appends at every offset, laid out between them as a repaint would, must
// give the layout of one append, at each width.
inline void ExpectSameLayoutSplitAnywhere(const std::string& input, std::initializer_list<int> widths) {
  for (const int columns : widths) {
    TerminalModel whole;
    whole.Append(input);
    const auto expected = SpansOf(whole, columns);
    for (std::size_t split = 0; split <= input.size(); ++split) {
      TerminalModel parts;
      parts.Append(input.substr(0, split));
      parts.LayOutRows(columns);
      parts.Append(input.substr(split));
      EXPECT_EQ(SpansOf(parts, columns), expected) << "split at " << split << ", width " << columns;
    }
  }
}

}  // namespace lunesk::test

#pragma once
// Reading a model's rows back as plain values, so tests compare layouts.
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
  const RowLayout& layout = model.Rows(columns);
  std::vector<RowSpan> spans;
  Row row = layout.RowAt(0);
  do {
    spans.push_back({row.start - model.Begin(), row.stop - model.Begin(), row.next - model.Begin()});
  } while (layout.Advance(row));
  return spans;
}

inline std::vector<std::string> RowsOf(TerminalModel& model, int columns) {
  const RowLayout& layout = model.Rows(columns);
  std::vector<std::string> rows;
  Row row = layout.RowAt(0);
  do {
    rows.push_back(model.Copy(row.start, row.stop));
  } while (layout.Advance(row));
  return rows;
}

}  // namespace lunesk::test

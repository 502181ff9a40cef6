#pragma once
// The terminal text's lines and rows worked out the slow, obvious way from
// the whole text, to check the store's indexes and layout against.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace lunesk::fuzz {

struct NaiveLine {
  std::size_t start, content_end, next;
};

struct NaiveRow {
  std::size_t start, stop, next;
  bool ends_line;
};

// CR LF, a lone CR and a lone LF each end a line; the last line has none.
inline std::vector<NaiveLine> NaiveLines(const std::string& text) {
  std::vector<NaiveLine> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    const bool pair = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    const std::size_t next = i + (pair ? 2 : 1);
    lines.push_back({start, i, next});
    start = next;
    i = next - 1;
  }
  lines.push_back({start, text.size(), text.size()});
  return lines;
}

// How many bytes from `start` the row takes when the line's content up to
// `end` does not fit in `columns`, or 0 when it does. Every byte takes one
// cell but a tab, which reaches to the next stop of 8 columns counted from
// the row's start. The row ends at the first byte that reaches past its end
// when that is a tab (cut short) or a blank starting right at the end
// (hanging past it); otherwise after the last blank or tab before it, or,
// with none, just before it (at least one byte).
inline std::size_t NaiveWrap(const std::string& text, std::size_t start, std::size_t end, std::size_t columns) {
  std::vector<std::size_t> first_cell, past_cell;
  std::size_t column = 0;
  for (std::size_t i = start; i < end; ++i) {
    first_cell.push_back(column);
    column = text[i] == '\t' ? (column / 8 + 1) * 8 : column + 1;
    past_cell.push_back(column);
  }
  if (column <= columns) return 0;
  std::size_t k = 0;
  while (past_cell[k] <= columns) ++k;
  const char c = text[start + k];
  if (c == '\t' || (c == ' ' && first_cell[k] == columns)) return k + 1;
  for (std::size_t j = k; j-- > 0;) {
    if (text[start + j] == ' ' || text[start + j] == '\t') return j + 1;
  }
  return std::max<std::size_t>(k, 1);
}

// Word wrap of every line at `columns`.
inline std::vector<NaiveRow> NaiveRows(const std::string& text, std::size_t columns) {
  std::vector<NaiveRow> rows;
  for (const NaiveLine& line : NaiveLines(text)) {
    std::size_t start = line.start;
    while (const std::size_t length = NaiveWrap(text, start, line.content_end, columns)) {
      rows.push_back({start, start + length, start + length, false});
      start += length;
    }
    rows.push_back({start, line.content_end, line.next, true});
  }
  return rows;
}

}  // namespace lunesk::fuzz

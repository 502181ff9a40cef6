#pragma once
// The terminal text's lines and rows worked out the slow, obvious way from
// the whole text, to check the store's indexes and layout against.
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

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

// Word wrap: a row that does not fit ends after the last space among its
// first columns + 1 characters, or after `columns` characters when there
// is none.
inline std::vector<NaiveRow> NaiveRows(const std::string& text, std::size_t columns) {
  std::vector<NaiveRow> rows;
  for (const NaiveLine& line : NaiveLines(text)) {
    std::size_t start = line.start;
    while (line.content_end - start > columns) {
      std::size_t length = columns;
      for (std::size_t k = columns + 1; k-- > 0;) {
        if (text[start + k] == ' ') {
          length = k + 1;
          break;
        }
      }
      rows.push_back({start, start + length, start + length, false});
      start += length;
    }
    rows.push_back({start, line.content_end, line.next, true});
  }
  return rows;
}

}  // namespace fuzz

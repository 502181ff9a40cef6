// The line index against a plain scan of the text: texts of many blocks,
// appended in pieces of every size or byte by byte, then edited and cut at
// the front.
#include "platform/ui/terminal/line_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/terminal/terminal_model.h"
#include "tests/terminal/layout_helpers.h"

namespace lunesk {
namespace {

// Line starts and content ends, found byte by byte.
struct PlainLines {
  std::vector<std::size_t> starts{0};
  std::vector<std::size_t> content_ends;
};

PlainLines ScanLines(const std::string& text) {
  PlainLines lines;
  for (std::size_t q = 0; q < text.size(); ++q) {
    const bool cr_lf = text[q] == '\r' && q + 1 < text.size() && text[q + 1] == '\n';
    if ((text[q] != '\r' && text[q] != '\n') || cr_lf) continue;
    const bool after_cr = text[q] == '\n' && q > 0 && text[q - 1] == '\r';
    lines.content_ends.push_back(after_cr ? q - 1 : q);
    lines.starts.push_back(q + 1);
  }
  lines.content_ends.push_back(text.size());
  return lines;
}

// The first difference between the model's lines and a plain scan of its
// text, or an empty string.
std::string LineMismatch(TerminalModel& model) {
  const std::string text = model.Copy(model.Begin(), model.End());
  const PlainLines expected = ScanLines(text);
  const LineIndex& index = model.Lines();
  const TextPos begin = model.Begin();
  if (index.Count() != expected.starts.size()) {
    return "count " + std::to_string(index.Count()) + " for " + std::to_string(expected.starts.size());
  }
  for (std::size_t i = 0; i < expected.starts.size(); ++i) {
    const std::size_t next = i + 1 < expected.starts.size() ? expected.starts[i + 1] : text.size();
    if (index.Start(i) - begin != expected.starts[i] || index.Next(i) - begin != next ||
        index.ContentEnd(i) - begin != expected.content_ends[i]) {
      return "line " + std::to_string(i);
    }
  }
  // Every position near a block's edge, and a sample of the others.
  for (std::size_t pos = 0; pos <= text.size(); pos += (begin.Value() + pos + 2) % LineIndex::kBlockSize < 5 ? 1 : 7) {
    const std::size_t line =
        std::upper_bound(expected.starts.begin(), expected.starts.end(), pos) - expected.starts.begin() - 1;
    if (index.LineOf(begin + pos) != line) return "line of " + std::to_string(pos);
    const LineIndex::LineEnd end = index.EndOfLineAt(begin + pos);
    const std::size_t next = line + 1 < expected.starts.size() ? expected.starts[line + 1] : text.size();
    if (end.content_end - begin != expected.content_ends[line] || end.next - begin != next) {
      return "end of the line at " + std::to_string(pos);
    }
  }
  return {};
}

std::string RandomText(std::mt19937& random, std::size_t size, const std::string& alphabet) {
  std::string text(size, '\0');
  for (char& c : text) c = alphabet[random() % alphabet.size()];
  return text;
}

TEST(LineIndex, MatchesAPlainScanThroughAppendsEditsAndCuts) {
  struct Case {
    const char* name;
    std::string alphabet;
  };
  const Case cases[] = {
      {"only LF", "\n"},
      {"only CR", "\r"},
      {"CR and LF", "\r\n"},
      {"short lines", "abc \r\n"},
      {"lines longer than a block", std::string(3000, 'x') + "\r\n\r"},
  };
  std::mt19937 random(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalModel model;
    const std::string text = RandomText(random, 5 * LineIndex::kBlockSize + 77, c.alphabet);
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t piece = 1 + random() % 200;
      model.Append(std::string_view(text).substr(at, piece));
      at += piece;
    }
    ASSERT_EQ(LineMismatch(model), "");
    for (int edit = 0; edit < 12; ++edit) {
      const TextPos from = model.Begin() + random() % (model.Size() + 1);
      const TextPos to = std::min(model.End(), from + random() % 2000);
      model.Replace(from, to, RandomText(random, random() % 1500, c.alphabet));
      ASSERT_EQ(LineMismatch(model), "") << "after edit " << edit;
    }
    model.LayOutRows(7);
    model.SetCapacity(model.Size() / 2);  // the front goes, at a row start
    ASSERT_EQ(LineMismatch(model), "") << "after a cut";
    model.Append(RandomText(random, 3000, c.alphabet));
    ASSERT_EQ(LineMismatch(model), "") << "appending after a cut";
  }
}

// A CR and LF split between two appends at every position around a block's
// edge: the LF joins the CR wherever it falls.
TEST(LineIndex, CrLfSplitAtABlocksEdgeIsOneLineEnd) {
  for (std::size_t cr_at = LineIndex::kBlockSize - 3; cr_at <= LineIndex::kBlockSize + 1; ++cr_at) {
    const std::string text = std::string(cr_at, 'a') + "\r\nb\r";
    for (const std::size_t split : {cr_at, cr_at + 1}) {
      TerminalModel model;
      model.Append(std::string_view(text).substr(0, split));
      model.LayOutRows(80);
      model.Append(std::string_view(text).substr(split));
      EXPECT_EQ(LineMismatch(model), "") << "CR at " << cr_at << ", split at " << split;
      EXPECT_EQ(model.Lines().Count(), 3u);
    }
  }
}

// Received bytes come one append at a time and the index catches up only
// when the rows are laid out: at any byte, a CR LF split across two catch-ups
// included, and across the store's chunks.
TEST(LineIndex, CatchingUpAtAnyByteMatchesOneAppend) {
  std::mt19937 random(5);
  const std::string text = RandomText(random, TerminalBuffer::kChunkSize + 5000, "a\r\n");
  TerminalModel whole;
  whole.Append(text);
  TerminalModel bytes;
  for (const char c : text) {
    bytes.Append(std::string_view(&c, 1));
    if (random() % 50 == 0) bytes.LayOutRows(37);  // a refresh
  }
  EXPECT_EQ(test::SpansOf(bytes, 37), test::SpansOf(whole, 37));
  EXPECT_EQ(LineMismatch(bytes), "");
}

}  // namespace
}  // namespace lunesk

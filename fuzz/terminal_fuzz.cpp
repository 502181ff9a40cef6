// The terminal store with its line index and word-wrap layout, driven by a
// program of appends, edits, clears, capacity changes and layouts at random
// widths, and compared after every step with the same text worked out
// naively: the stored bytes, every line, every row, and look-ups by row
// number and by position. Small capacities make the oldest text give way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "fuzz/naive_terminal.h"
#include "platform/ui/terminal/terminal_model.h"

namespace lunesk {

namespace {

// Reads the program; past its end every read gives 0.
class Program {
 public:
  Program(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Bytes(std::size_t n) {
    n = std::min(n, size_ - std::min(at_, size_));
    std::string bytes(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return bytes;
  }
  // Text made mostly of what lines, wrapping and tab stops care about.
  std::string Text(std::size_t n) {
    static constexpr char kAlphabet[] = "ab  \r\n\r\n\t\x01.";
    std::string text = Bytes(n);
    for (char& c : text) c = kAlphabet[static_cast<unsigned char>(c) % (sizeof kAlphabet - 1)];
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The text as it should be: absolute positions from `begin`.
struct Reference {
  std::string text;
  TextPos begin;
  TextPos End() const { return begin + text.size(); }
};

std::string At(TextPos pos) { return " at " + std::to_string(pos.Value()); }

// The model may have dropped its oldest text; the rest must be the newest
// part of what the reference holds.
void Follow(const TerminalModel& model, Reference& ref, bool may_trim) {
  fuzz::Check(model.End() == ref.End(),
              "end moved: " + std::to_string(model.End().Value()) + " vs " + std::to_string(ref.End().Value()));
  fuzz::Check(model.Begin() >= ref.begin, "begin went back");
  const std::size_t dropped = model.Begin() - ref.begin;
  fuzz::Check(may_trim || dropped == 0, "text dropped without need");
  if (dropped > 0) {
    fuzz::Check(model.Size() >= model.Capacity() / 2, "trimmed far below capacity");
    ref.text.erase(0, dropped);
    ref.begin = model.Begin();
  }
  fuzz::Check(model.Size() == ref.text.size(), "size");
  fuzz::Check(model.Size() <= model.Capacity(), "over capacity");
  fuzz::Check(model.Copy(model.Begin(), model.End()) == ref.text, "text differs");
}

void CheckLines(TerminalModel& model, const Reference& ref) {
  const auto lines = fuzz::NaiveLines(ref.text);
  const LineIndex& index = model.Lines();
  fuzz::Check(index.Count() == lines.size(),
              "line count " + std::to_string(index.Count()) + " vs " + std::to_string(lines.size()));
  const auto check_line = [&](std::size_t i) {
    const std::string which = " of line " + std::to_string(i);
    fuzz::Check(index.Start(i) == ref.begin + lines[i].start, "start" + which);
    fuzz::Check(index.ContentEnd(i) == ref.begin + lines[i].content_end, "content end" + which);
    fuzz::Check(index.Next(i) == ref.begin + lines[i].next, "next" + which);
    // Its first position, the one after its content, and its last.
    for (std::size_t p : {lines[i].start, lines[i].content_end, std::max(lines[i].next, lines[i].start + 1) - 1}) {
      if (p > ref.text.size()) continue;
      fuzz::Check(index.LineOf(ref.begin + p) == i, "line of" + At(ref.begin + p));
    }
  };
  // A line is found by counting within its block: about a hundred lines
  // spread over the text, and the last, keep that affordable.
  const std::size_t stride = 1 + lines.size() / 128;
  for (std::size_t i = 0; i < lines.size(); i += stride) check_line(i);
  check_line(lines.size() - 1);
}

void CheckRow(const Row& row, const fuzz::NaiveRow& want, std::uint64_t number, TextPos begin) {
  const std::string where = " of row " + std::to_string(number);
  fuzz::Check(row.number == number, "number" + where);
  fuzz::Check(row.start == begin + want.start, "start" + where);
  fuzz::Check(row.stop == begin + want.stop, "stop" + where);
  fuzz::Check(row.next == begin + want.next, "next" + where);
  fuzz::Check(row.ends_line == want.ends_line, "ends_line" + where);
}

void CheckRows(TerminalModel& model, Reference& ref, int columns, std::uint8_t probe) {
  const RowLayout& layout = model.LayOutRows(columns);
  Follow(model, ref, true);  // laying out may trim as well
  const auto rows = fuzz::NaiveRows(ref.text, static_cast<std::size_t>(std::max(columns, 1)));
  fuzz::Check(layout.RowCount() == rows.size(),
              "row count " + std::to_string(layout.RowCount()) + " vs " + std::to_string(rows.size()));
  Row row = layout.RowAt(0);
  for (std::uint64_t n = 0; n < rows.size(); ++n) {
    CheckRow(row, rows[n], n, ref.begin);
    fuzz::Check(layout.Advance(row) == (n + 1 < rows.size()), "advance after row " + std::to_string(n));
  }
  // Look-ups from the checkpoints: by number, and the row holding a position.
  const std::uint64_t n = (probe * 37u) % rows.size();
  CheckRow(layout.RowAt(n), rows[n], n, ref.begin);
  // About a hundred positions spread over the text, and its end.
  const auto check_holder = [&](std::size_t p) {
    const auto holds = [&](const fuzz::NaiveRow& r) { return r.next > p; };
    const auto it = std::find_if(rows.begin(), rows.end(), holds);
    const std::uint64_t want = it == rows.end() ? rows.size() - 1 : it - rows.begin();
    CheckRow(layout.RowContaining(ref.begin + p), rows[want], want, ref.begin);
  };
  const std::size_t stride = 1 + probe % 7 + ref.text.size() / 128;
  for (std::size_t p = 0; p < ref.text.size(); p += stride) check_holder(p);
  check_holder(ref.text.size());
}

}  // namespace

}  // namespace lunesk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lunesk;
  Program program(data, size);
  TerminalModel model;
  Reference ref;
  model.SetCapacity(64 + 16 * program.Byte());
  while (!program.Done()) {
    const std::uint8_t op = program.Byte();
    switch (op % 8) {
      case 0: {  // raw bytes, as a device sends them
        std::string bytes = program.Bytes(program.Byte() % 70);
        std::replace(bytes.begin(), bytes.end(), '\t', '\x01');  // see Text()
        model.Append(bytes);
        ref.text += bytes;
        Follow(model, ref, true);
        break;
      }
      case 1:
      case 2: {  // line breaks, blanks and words
        const std::string bytes = program.Text(program.Byte() % 40);
        model.Append(bytes);
        ref.text += bytes;
        Follow(model, ref, true);
        break;
      }
      case 3: {  // a flood: one piece repeated, across blocks and checkpoints
        const std::string piece = program.Text(1 + program.Byte() % 8);
        std::string bytes;
        for (int i = program.Byte(); i >= 0; --i) bytes += piece;
        model.Append(bytes);
        ref.text += bytes;
        Follow(model, ref, true);
        break;
      }
      case 4: {  // an edit anywhere, positions out of range clamped
        const std::uint64_t span = ref.text.size() + 4;
        const TextPos from = ref.begin + program.Byte() % span - std::min<std::uint64_t>(ref.begin.Value(), 2);
        const TextPos to = from + program.Byte() % 16 - 4;
        const std::string bytes = program.Text(program.Byte() % 12);
        model.Replace(from, to, bytes);
        const TextPos a = std::clamp(from, ref.begin, ref.End());
        const TextPos b = std::max(a, std::clamp(to, ref.begin, ref.End()));
        ref.text.replace(a - ref.begin, b - a, bytes);
        Follow(model, ref, true);
        break;
      }
      case 5:
        model.Clear();
        ref = Reference{};
        Follow(model, ref, false);
        break;
      case 6:
        model.SetCapacity(8 + 16 * program.Byte());
        Follow(model, ref, true);
        break;
      case 7:
        CheckLines(model, ref);
        CheckRows(model, ref, 1 + program.Byte() % 24, program.Byte());
        break;
    }
  }
  CheckLines(model, ref);
  CheckRows(model, ref, 1 + size % 17, static_cast<std::uint8_t>(size));
  return 0;
}

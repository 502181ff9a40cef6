#include "platform/ui/terminal/line_index.h"

#include <algorithm>
#include <vector>

namespace lunesk {

bool LineIndex::BreaksAfter(const TerminalBuffer& text, TextPos pos) {
  const char c = text.At(pos);
  if (c == '\n') return true;
  if (c != '\r') return false;
  return pos + 1 == text.End() || text.At(pos + 1) != '\n';
}

void LineIndex::Replace(const TerminalBuffer& text, TextPos from, TextPos old_to,
                        TextPos new_to) {
  // A break after a byte depends on that byte and the next, so the breaks
  // after from-1 .. new_to-1 are decided afresh; the rest only shift.
  auto first = std::lower_bound(starts_.begin(), starts_.end(), from);
  auto last = std::upper_bound(first, starts_.end(), old_to);
  const std::size_t at = static_cast<std::size_t>(first - starts_.begin());
  starts_.erase(first, last);
  for (auto it = starts_.begin() + at; it != starts_.end(); ++it) *it = *it - old_to + new_to;

  std::vector<TextPos> found;
  const TextPos scan_from = from > text.Begin() ? from - 1 : from;
  for (TextPos p = scan_from; p < new_to; ++p) {
    if (BreaksAfter(text, p)) found.push_back(p + 1);
  }
  starts_.insert(starts_.begin() + at, found.begin(), found.end());
  ends_with_cr_ = text.Size() > 0 && text.At(text.End() - 1) == '\r';
}

void LineIndex::DropFront(TextPos new_begin) {
  while (!starts_.empty() && starts_.front() <= new_begin) starts_.pop_front();
}

void LineIndex::Clear() {
  starts_.clear();
  ends_with_cr_ = false;
}

TextPos LineIndex::ContentEnd(const TerminalBuffer& text, std::size_t line) const {
  if (line >= starts_.size()) return text.End();
  const TextPos next = starts_[line];
  if (text.At(next - 1) == '\r') return next - 1;
  const TextPos start = Start(line, text.Begin());
  if (next - 1 > start && text.At(next - 2) == '\r') return next - 2;
  return next - 1;
}

std::size_t LineIndex::LineOf(TextPos pos) const {
  return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), pos) -
                                  starts_.begin());
}

}  // namespace lunesk

#pragma once
// Where the lines of the terminal text start. CR LF, a lone CR and a lone LF
// each end a line. Only real line breaks are stored, so a line of any length
// costs nothing here. A CR at the very end counts as a line end until an LF
// arrives after it, which then joins it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string_view>

#include "platform/ui/terminal/terminal_buffer.h"

namespace lunesk {

class LineIndex {
 public:
  // Notes the breaks in `bytes`, just appended at `at`. Returns true when the
  // first byte was an LF that joined a CR stored before it: the line start
  // that CR had made has moved.
  bool Append(TextPos at, std::string_view bytes) {
    if (bytes.empty()) return false;
    bool joined = false;
    if (ends_with_cr_ && bytes.front() == '\n') {
      starts_.pop_back();
      joined = true;
    }
    const std::size_t n = bytes.size();
    if (n < 8) {
      for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c <= '\r' && (c == '\r' || c == '\n')) NoteLineEnd(at, bytes, i);
      }
    } else {
      for (std::size_t i = FindLineEndByte(bytes, 0); i < n; i = FindLineEndByte(bytes, i + 1)) {
        NoteLineEnd(at, bytes, i);
      }
    }
    ends_with_cr_ = bytes.back() == '\r';
    return joined;
  }

  // Brings the index up to date after [from, old_to) became [from, new_to).
  void Replace(const TerminalBuffer& text, TextPos from, TextPos old_to, TextPos new_to);
  void DropFront(TextPos new_begin);
  void Clear();

  std::size_t Count() const { return starts_.size() + 1; }
  TextPos Start(std::size_t line, TextPos text_begin) const {
    return line == 0 ? text_begin : starts_[line - 1];
  }
  // Where the next line starts, or the text's end for the last line.
  TextPos Next(std::size_t line, TextPos text_end) const {
    return line < starts_.size() ? starts_[line] : text_end;
  }
  // Where the line's shown characters end, before its line break.
  TextPos ContentEnd(const TerminalBuffer& text, std::size_t line) const;
  std::size_t LineOf(TextPos pos) const;

 private:
  void NoteLineEnd(TextPos at, std::string_view bytes, std::size_t i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') return;
    starts_.push_back(at + i + 1);
  }

  // The index of the first CR or LF at or after `from`, or the size. Looks at
  // eight bytes at once, as most text holds few line ends.
  static std::size_t FindLineEndByte(std::string_view bytes, std::size_t from) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    std::size_t i = from;
    for (; i + 8 <= bytes.size(); i += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + i, 8);
      const std::uint64_t cr = word ^ (kOnes * '\r');
      const std::uint64_t lf = word ^ (kOnes * '\n');
      const std::uint64_t hits = ((cr - kOnes) & ~cr & kHighs) | ((lf - kOnes) & ~lf & kHighs);
      if (hits) return i + static_cast<std::size_t>(__builtin_ctzll(hits)) / 8;
    }
    for (; i < bytes.size(); ++i) {
      if (bytes[i] == '\r' || bytes[i] == '\n') return i;
    }
    return i;
  }

  static bool BreaksAfter(const TerminalBuffer& text, TextPos pos);

  std::deque<TextPos> starts_;  // the start of every line but the first
  bool ends_with_cr_ = false;
};

}  // namespace lunesk

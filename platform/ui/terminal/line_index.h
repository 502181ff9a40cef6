#pragma once
// Where the lines of the terminal text end. CR LF, a lone CR and a lone LF
// each end a line. A CR at the very end counts as a line end until an LF
// arrives after it, which then joins it.
// Appending to the text does not touch the index: it catches up with what
// was appended when asked (CatchUp), a whole batch at once, eight bytes at a
// time, so a stream of one-byte appends costs no index work per byte.
// A list of every line start would cost more than the text itself when the
// text is all line breaks, so the index keeps only how many line ends come
// before each block of kBlockSize bytes; a line is found by counting within
// one block. Its memory follows the size of the text, whatever the text holds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/ui/terminal/position_list.h"
#include "platform/ui/terminal/terminal_buffer.h"

namespace lunesk {

class LineIndex {
 public:
  static constexpr std::size_t kBlockSize = 1024;

  explicit LineIndex(const TerminalBuffer& text) : text_(text) {}

  // Notes the line ends of the text appended since the index was last
  // brought up to date. Returns true when the first byte was an LF that
  // joined a CR stored before it: the line start that CR had made has moved.
  // Every other member expects the index to be up to date.
  bool CatchUp();
  // The text before this is indexed.
  TextPos IndexedTo() const { return indexed_to_; }
  bool UpToDate() const { return indexed_to_ == text_.End(); }

  // Brings the index up to date after the text from `from` on has changed.
  void Reindex(TextPos from);
  // Follows a cut of the text's front at `new_begin`; call it before the
  // text drops its bytes.
  void DropFront(TextPos new_begin);
  // Forgets every line; the text is empty or starts afresh at its Begin.
  void Clear();

  std::size_t Count() const { return total_ - base_ + 1; }
  TextPos Start(std::size_t line) const;
  // Where the next line starts, or the text's end for the last line.
  TextPos Next(std::size_t line) const { return EndOfLineAt(Start(line)).next; }
  // Where the line's shown characters end, before its line break.
  TextPos ContentEnd(std::size_t line) const { return EndOfLineAt(Start(line)).content_end; }
  std::size_t LineOf(TextPos pos) const { return RankAt(pos) - base_; }

  // The end of the line holding `pos`: where its shown characters end, and
  // where the next line starts; both are the text's end on the last line.
  struct LineEnd {
    TextPos content_end;
    TextPos next;
  };
  LineEnd EndOfLineAt(TextPos pos) const;

  // Appending may take more memory only once the text reaches past this.
  TextPos GrowsPast() const { return counts_.empty() ? TextPos{} : next_block_start_ + counts_.Room() * kBlockSize; }
  std::size_t MemoryBytes() const { return counts_.MemoryBytes(); }

 private:
  // How many bytes of `bytes` end a line: every LF, and every CR that no LF
  // follows; `lf_follows` tells whether the byte after them is an LF.
  static std::uint64_t CountLineEnds(std::string_view bytes, bool lf_follows) {
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    std::uint64_t count = n >= 8 ? CountInWords(bytes, lf_follows, i) : 0;
    for (; i < n; ++i) {
      const char c = bytes[i];
      if (c == '\n') {
        ++count;
      } else if (c == '\r') {
        count += i + 1 < n ? bytes[i + 1] != '\n' : !lf_follows;
      }
    }
    return count;
  }

  // Blocks are counted from the very first byte ever stored, so a block
  // keeps its number when the text before it is dropped.
  static std::uint64_t BlockOf(TextPos pos) { return pos.Value() / kBlockSize; }
  static TextPos BlockStart(std::uint64_t block) { return TextPos{block * kBlockSize}; }

  static std::uint64_t CountInWords(std::string_view bytes, bool lf_follows, std::size_t& counted);
  // Notes the line ends in `bytes`, stored at `at` right after what the
  // index holds; true when its first byte joined a CR (see CatchUp).
  bool Append(TextPos at, std::string_view bytes);
  void AppendAcrossBlocks(TextPos at, std::string_view bytes);
  // Line ends before `pos`, counted from wherever counting began.
  std::uint64_t RankAt(TextPos pos) const;
  std::uint64_t RankBeforeBlock(std::uint64_t block) const {
    const std::uint64_t i = block - first_block_;
    return i < counts_.size() ? counts_[i] : total_;
  }
  std::uint64_t CountInText(TextPos from, TextPos to) const;
  // The `nth` byte in [from, to) that ends a line, or `to`.
  TextPos FindLineEnd(TextPos from, TextPos to, std::uint64_t nth) const;
  bool LfAt(TextPos pos) const { return pos < text_.End() && text_.At(pos) == '\n'; }

  const TerminalBuffer& text_;
  // For each block from first_block_ on that holds text: the line ends
  // before it, or before the text's start in the first block.
  PositionList counts_;
  std::uint64_t first_block_ = 0;
  TextPos next_block_start_;  // where the block after the last one starts
  TextPos indexed_to_;
  std::uint64_t total_ = 0;  // line ends in the whole text, counted the same way
  std::uint64_t base_ = 0;   // line ends before the text's start
  bool ends_with_cr_ = false;
};

}  // namespace lunesk

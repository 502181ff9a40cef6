#include "platform/ui/terminal/line_index.h"

#include <algorithm>

namespace lunesk {
namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "bytes are read eight at a time");

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

// The top bit of every byte of `word` that equals `c`, and no other bit.
std::uint64_t BytesEqual(std::uint64_t word, unsigned char c) {
  const std::uint64_t x = word ^ (kOnes * c);
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// How many bytes have their top bit set in `bits`, which has no other bits.
// (The multiply adds the bytes up in the top one; no popcount instruction
// is assumed.)
std::uint64_t CountTopBits(std::uint64_t bits) { return ((bits >> 7) * kOnes) >> 56; }

// The top bit of each byte of `word` that ends a line: every LF, and every
// CR that no LF follows; `lf_next` tells whether the byte after the word is
// an LF, and is asked only when the word ends with a CR.
template <typename LfNext>
std::uint64_t LineEndBits(std::uint64_t word, LfNext lf_next) {
  // Text is mostly printable: first a cheap test for any byte below 14.
  if (((word - kOnes * 14) & ~word & kHighs) == 0) return 0;
  const std::uint64_t lf = BytesEqual(word, '\n');
  const std::uint64_t cr = BytesEqual(word, '\r');
  if (cr == 0) return lf;
  std::uint64_t lf_after = lf >> 8;
  if ((cr >> 63) && lf_next()) lf_after |= std::uint64_t{1} << 63;
  return lf | (cr & ~lf_after);
}

std::uint64_t Word(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

}  // namespace

// Counts the whole words; the bytes after them are left to the caller.
std::uint64_t LineIndex::CountInWords(std::string_view bytes, bool lf_follows, std::size_t& counted) {
  const std::size_t n = bytes.size();
  std::uint64_t count = 0;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const auto lf_next = [&] { return i + 8 < n ? bytes[i + 8] == '\n' : lf_follows; };
    count += CountTopBits(LineEndBits(Word(bytes.data() + i), lf_next));
  }
  counted = i;
  return count;
}

bool LineIndex::Append(TextPos at, std::string_view bytes) {
  if (bytes.empty()) return false;
  const bool joined = ends_with_cr_ && bytes.front() == '\n';
  if (joined) --total_;
  if (at + bytes.size() <= next_block_start_) {
    total_ += CountLineEnds(bytes, false);
  } else {
    AppendAcrossBlocks(at, bytes);
  }
  ends_with_cr_ = bytes.back() == '\r';
  indexed_to_ = at + bytes.size();
  return joined;
}

bool LineIndex::CatchUp() {
  if (UpToDate()) return false;
  // Only the first byte can join a CR the index held already.
  const bool joined = Append(indexed_to_, text_.Span(indexed_to_));
  while (!UpToDate()) Append(indexed_to_, text_.Span(indexed_to_));
  return joined;
}

void LineIndex::AppendAcrossBlocks(TextPos at, std::string_view bytes) {
  if (counts_.empty()) {
    first_block_ = BlockOf(at);
    counts_.push_back(total_);
    next_block_start_ = BlockStart(first_block_ + 1);
  }
  std::size_t i = 0;
  for (;;) {
    const std::size_t stop = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), next_block_start_ - at));
    total_ += CountLineEnds(bytes.substr(i, stop - i), stop < bytes.size() && bytes[stop] == '\n');
    if (stop == bytes.size()) return;
    counts_.push_back(total_);
    next_block_start_ += kBlockSize;
    i = stop;
  }
}

std::uint64_t LineIndex::RankAt(TextPos pos) const {
  const std::uint64_t block = BlockOf(pos);
  if (counts_.empty() || block - first_block_ >= counts_.size()) return total_;
  return counts_[block - first_block_] + CountInText(std::max(BlockStart(block), text_.Begin()), pos);
}

std::uint64_t LineIndex::CountInText(TextPos from, TextPos to) const {
  std::uint64_t count = 0;
  while (from < to) {
    std::string_view span = text_.Span(from);
    if (span.size() > to - from) span = span.substr(0, to - from);
    from += span.size();
    count += CountLineEnds(span, LfAt(from));
  }
  return count;
}

// Eight bytes at a time, skipping words by their count of line ends.
TextPos LineIndex::FindLineEnd(TextPos from, TextPos to, std::uint64_t nth) const {
  while (from < to) {
    std::string_view span = text_.Span(from);
    if (span.size() > to - from) span = span.substr(0, to - from);
    const std::size_t n = span.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      const auto lf_next = [&] { return i + 8 < n ? span[i + 8] == '\n' : LfAt(from + i + 8); };
      std::uint64_t bits = LineEndBits(Word(span.data() + i), lf_next);
      if (bits == 0) continue;
      const std::uint64_t here = CountTopBits(bits);
      if (here < nth) {
        nth -= here;
        continue;
      }
      while (--nth > 0) bits &= bits - 1;
      return from + i + static_cast<std::size_t>(__builtin_ctzll(bits)) / 8;
    }
    for (; i < n; ++i) {
      const char c = span[i];
      const bool ends = c == '\n' || (c == '\r' && !(i + 1 < n ? span[i + 1] == '\n' : LfAt(from + i + 1)));
      if (ends && --nth == 0) return from + i;
    }
    from += n;
  }
  return to;
}

void LineIndex::Reindex(TextPos from) {
  // Whether a byte ends a line depends on the byte after it, so the line
  // ends from the byte before `from` on are decided afresh.
  const TextPos begin = text_.Begin();
  const TextPos keep = from > begin ? from - 1 : begin;
  total_ = RankAt(keep);
  ends_with_cr_ = false;
  indexed_to_ = keep;
  if (keep == begin) {
    counts_.clear();
    next_block_start_ = TextPos{};
  } else {
    const std::uint64_t last_block = BlockOf(keep - 1);
    counts_.Truncate(last_block - first_block_ + 1);
    next_block_start_ = BlockStart(last_block + 1);
  }
  CatchUp();
}

void LineIndex::DropFront(TextPos new_begin) {
  if (new_begin >= text_.End()) {
    Clear();
    indexed_to_ = text_.End();  // where the emptied text will begin
    return;
  }
  if (new_begin <= text_.Begin()) return;
  base_ = RankAt(new_begin);
  const std::uint64_t block = BlockOf(new_begin);
  counts_.DropFront(block - first_block_);
  counts_.set(0, base_);
  first_block_ = block;
}

void LineIndex::Clear() {
  counts_.clear();
  first_block_ = 0;
  next_block_start_ = TextPos{};
  total_ = base_ = 0;
  ends_with_cr_ = false;
  indexed_to_ = text_.Begin();
}

TextPos LineIndex::Start(std::size_t line) const {
  if (line == 0) return text_.Begin();
  const std::uint64_t before = base_ + line;  // line ends before the line's start
  const std::size_t i = counts_.LowerBound(before) - 1;
  const TextPos from = std::max(BlockStart(first_block_ + i), text_.Begin());
  return FindLineEnd(from, text_.End(), before - counts_[i]) + 1;
}

LineIndex::LineEnd LineIndex::EndOfLineAt(TextPos pos) const {
  const TextPos end = text_.End();
  if (pos >= end) return {end, end};
  // Lines are mostly short: look in the rest of this block first, and only
  // for a longer line use the counts to skip the blocks without a line end.
  const std::uint64_t block = BlockOf(pos);
  const TextPos block_end = std::min(BlockStart(block + 1), end);
  TextPos at = FindLineEnd(pos, block_end, 1);
  if (at == block_end) {
    const std::uint64_t before = RankBeforeBlock(block + 1);
    if (before == total_) return {end, end};
    const std::size_t i = counts_.UpperBound(before) - 1;
    const TextPos from = BlockStart(first_block_ + i);
    at = FindLineEnd(from, std::min(from + kBlockSize, end), 1);
  }
  const bool after_cr = text_.At(at) == '\n' && at > text_.Begin() && text_.At(at - 1) == '\r';
  return {after_cr ? at - 1 : at, at + 1};
}

}  // namespace lunesk

/*
 * Grows, reads, edits and trims text kept in two parallel vectors, the chunks and their absolute
 * start positions. Reads find their chunk through ChunkIndex, which tries the last one used before
 * the binary search here. Edits must change both vectors together and keep size_ and chunk_bytes_
 * in step. Views from Span and Peek can point into chunk memory, so they are to be used before the
 * next change to the store.
 */
#include "platform/ui/terminal/terminal_buffer.h"

#include <algorithm>
#include <new>

namespace lunesk {

void TerminalBuffer::AppendToNewChunks(std::string_view bytes) {
  if (!chunks_.empty()) {
    Chunk& tail = chunks_.back();
    const std::size_t room = tail.capacity - tail.size;
    // Append comes here only when the bytes exceed the tail's room, so there are at least `room`
    // bytes to copy.
    std::memcpy(tail.data.get() + tail.size, bytes.data(), room);
    tail.size += room;
    size_ += room;
    bytes.remove_prefix(room);
  }
  while (!bytes.empty()) {
    const std::size_t piece = std::min(bytes.size(), kChunkSize);
    // End() is this chunk's start only while size_ doesn't yet count the piece.
    starts_.push_back(End());
    chunks_.push_back(MakeChunk(bytes.substr(0, piece), kChunkSize));
    chunk_bytes_ += chunks_.back().capacity;
    size_ += piece;
    bytes.remove_prefix(piece);
  }
}

std::size_t TerminalBuffer::SearchChunk(TextPos pos) const {
  // Finds the first chunk starting after `pos` and steps back one. End() therefore maps to the
  // last chunk, although no byte is stored there.
  auto it = std::upper_bound(starts_.begin(), starts_.end(), pos);
  if (it == starts_.begin()) return 0;
  return static_cast<std::size_t>(it - starts_.begin()) - 1;
}

char TerminalBuffer::At(TextPos pos) const {
  const std::size_t i = ChunkIndex(pos);
  return chunks_[i].data.get()[pos - starts_[i]];
}

std::string_view TerminalBuffer::Span(TextPos pos) const {
  const std::size_t i = ChunkIndex(pos);
  const std::size_t offset = pos - starts_[i];
  return {chunks_[i].data.get() + offset, chunks_[i].size - offset};
}

std::string_view TerminalBuffer::Peek(TextPos pos, std::size_t count, std::string& scratch) const {
  if (count == 0) return {};
  std::size_t i = ChunkIndex(pos);
  std::size_t offset = pos - starts_[i];
  if (chunks_[i].size - offset >= count) return {chunks_[i].data.get() + offset, count};
  scratch.clear();
  // The range must lie within the text, as nothing here stops the walk at the last chunk.
  while (scratch.size() < count) {
    const std::size_t take = std::min(count - scratch.size(), chunks_[i].size - offset);
    scratch.append(chunks_[i].data.get() + offset, take);
    ++i;
    offset = 0;
  }
  return scratch;
}

std::string TerminalBuffer::Copy(TextPos from, TextPos to) const {
  std::string out;
  if (to <= from) return out;
  out.reserve(to - from);
  std::string_view view = Peek(from, to - from, out);
  // When the range crossed chunks, Peek has already gathered it into `out`; otherwise the view
  // points into a chunk and is copied now.
  if (view.data() != out.data()) out.assign(view);
  return out;
}

void TerminalBuffer::Replace(TextPos from, TextPos to, std::string_view bytes) {
  if (chunks_.empty()) {
    Append(bytes);
    return;
  }
  const std::size_t first = ChunkIndex(from);
  // Looking up the last replaced byte keeps a range that ends on a chunk boundary from pulling in
  // the next chunk.
  const std::size_t last = ChunkIndex(to == from ? to : to - 1);
  const Chunk& head = chunks_[first];
  const Chunk& tail = chunks_[last];
  // The kept head, the new bytes and the kept tail are joined before EraseChunks frees the chunks
  // they are read from.
  std::string merged(head.data.get(), from - starts_[first]);
  merged.append(bytes);
  const std::size_t tail_offset = to - starts_[last];
  merged.append(tail.data.get() + tail_offset, tail.size - tail_offset);
  const bool was_tail = last + 1 == chunks_.size();

  EraseChunks(first, last + 1);
  std::vector<Chunk> pieces;
  for (std::size_t at = 0; at < merged.size(); at += kChunkSize) {
    const std::string_view piece = std::string_view(merged).substr(at, kChunkSize);
    // Only the tail chunk needs spare room, for the appends to come.
    pieces.push_back(MakeChunk(piece, was_tail ? kChunkSize : piece.size()));
    chunk_bytes_ += pieces.back().capacity;
  }
  // Placeholders keep the vectors the same length; RecomputeStarts fills them in and shifts the
  // later starts.
  starts_.insert(starts_.begin() + first, pieces.size(), TextPos{});
  chunks_.insert(chunks_.begin() + first, std::make_move_iterator(pieces.begin()),
                 std::make_move_iterator(pieces.end()));
  size_ = size_ - (to - from) + bytes.size();
  RecomputeStarts(first);
}

void TerminalBuffer::EraseChunks(std::size_t from, std::size_t to) {
  // Capacities are subtracted before the chunks go. size_ is left to the caller.
  for (std::size_t i = from; i < to; ++i) chunk_bytes_ -= chunks_[i].capacity;
  chunks_.erase(chunks_.begin() + from, chunks_.begin() + to);
  starts_.erase(starts_.begin() + from, starts_.begin() + to);
}

void TerminalBuffer::RecomputeStarts(std::size_t from_chunk) {
  TextPos at = from_chunk == 0 ? begin_ : starts_[from_chunk - 1] + chunks_[from_chunk - 1].size;
  for (std::size_t i = from_chunk; i < chunks_.size(); ++i) {
    starts_[i] = at;
    at += chunks_[i].size;
  }
}

void TerminalBuffer::DropFront(TextPos new_begin) {
  // A cut past the end empties the store and leaves positions going on from the old end.
  new_begin = std::min(new_begin, End());
  if (new_begin <= begin_) return;
  std::size_t whole = 0;
  while (whole < chunks_.size() && starts_[whole] + chunks_[whole].size <= new_begin) ++whole;
  if (whole == chunks_.size()) {
    Reset(new_begin);
    return;
  }
  EraseChunks(0, whole);
  Chunk& head = chunks_.front();
  const std::size_t cut = new_begin - starts_.front();
  // The ranges may overlap, hence memmove. The chunk's capacity is unchanged, so chunk_bytes_
  // stays as it is.
  std::memmove(head.data.get(), head.data.get() + cut, head.size - cut);
  head.size -= cut;
  size_ -= new_begin - begin_;
  begin_ = new_begin;
  RecomputeStarts(0);
}

void TerminalBuffer::Reset(TextPos begin) {
  // last_chunk_ may stay as it is, since ChunkIndex checks it against the chunk count before use.
  chunks_.clear();
  starts_.clear();
  begin_ = begin;
  size_ = 0;
  chunk_bytes_ = 0;
}

}  // namespace lunesk

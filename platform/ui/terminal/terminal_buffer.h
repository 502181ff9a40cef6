#pragma once
// The terminal's byte store: text held in fixed-size chunks so that appending
// never moves what is stored and dropping the oldest text frees whole chunks.
// Positions are absolute: they keep counting across text dropped at the front,
// so positions held elsewhere stay meaningful after a trim.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/terminal/text_position.h"

namespace lunesk {

class TerminalBuffer {
 public:
  static constexpr std::size_t kChunkSize = 1024 * 1024;

  TextPos Begin() const { return begin_; }
  TextPos End() const { return begin_ + size_; }
  std::size_t Size() const { return size_; }

  // The hot path of a stream of tiny appends: one copy into the tail chunk.
  void Append(std::string_view bytes) {
    if (!chunks_.empty()) {
      Chunk& tail = chunks_.back();
      if (tail.capacity - tail.size >= bytes.size()) {
        CopyBytes(tail.data.get() + tail.size, bytes);
        tail.size += bytes.size();
        size_ += bytes.size();
        return;
      }
    }
    AppendToNewChunks(bytes);
  }

  char At(TextPos pos) const;
  // The bytes from `pos` (before End) to the end of the chunk holding it.
  std::string_view Span(TextPos pos) const;
  // `count` bytes from `pos`, straight from the store when they lie in one
  // chunk, else gathered into `scratch`.
  std::string_view Peek(TextPos pos, std::size_t count, std::string& scratch) const;
  std::string Copy(TextPos from, TextPos to) const;

  void Replace(TextPos from, TextPos to, std::string_view bytes);
  // Forgets everything before `new_begin`.
  void DropFront(TextPos new_begin);
  // Empties the store; positions go on from `begin`.
  void Reset(TextPos begin);

  // Appending may take more memory only once the text reaches past this.
  TextPos GrowsPast() const {
    return chunks_.empty() ? End() : End() + (chunks_.back().capacity - chunks_.back().size);
  }
  // The memory the store holds, spare room in its chunks included.
  std::size_t MemoryBytes() const {
    return chunk_bytes_ + chunks_.capacity() * sizeof(Chunk) + starts_.capacity() * sizeof(TextPos);
  }

 private:
  // Pieces of a few bytes are the usual case; a library call per piece
  // would cost more than the copy.
  static void CopyBytes(char* to, std::string_view bytes) {
    const char* from = bytes.data();
    std::size_t n = bytes.size();
    if (n > 8) {
      std::memcpy(to, from, n);
      return;
    }
    if (n & 8) {
      std::memcpy(to, from, 8);
      return;
    }
    if (n & 4) {
      std::memcpy(to, from, 4);
      to += 4;
      from += 4;
    }
    if (n & 2) {
      std::memcpy(to, from, 2);
      to += 2;
      from += 2;
    }
    if (n & 1) *to = *from;
  }

  // Chunk memory comes straight from the system, pages already mapped:
  // faulting them in one by one costs more than filling them.
  struct Unmap {
    std::size_t length;
    void operator()(char* memory) const;
  };
  struct Chunk {
    std::unique_ptr<char, Unmap> data;
    std::size_t size = 0;
    std::size_t capacity = 0;
  };

  static Chunk MakeChunk(std::string_view bytes, std::size_t capacity);
  void AppendToNewChunks(std::string_view bytes);
  std::size_t ChunkIndex(TextPos pos) const {
    // Look-ups mostly stay in the chunk of the one before.
    const std::size_t i = last_chunk_;
    if (i < chunks_.size() && pos >= starts_[i] && pos - starts_[i] < chunks_[i].size) return i;
    return last_chunk_ = SearchChunk(pos);
  }
  std::size_t SearchChunk(TextPos pos) const;
  void RecomputeStarts(std::size_t from_chunk);
  void EraseChunks(std::size_t from, std::size_t to);

  std::vector<Chunk> chunks_;
  std::vector<TextPos> starts_;  // absolute position of each chunk's first byte
  TextPos begin_;
  std::size_t size_ = 0;
  std::size_t chunk_bytes_ = 0;  // the chunks' capacities together
  mutable std::size_t last_chunk_ = 0;
};

}  // namespace lunesk

#pragma once
// A growing list of numbers (text positions as bare values, or counts) kept
// in fixed-size blocks, so that growing it never copies it, dropping its
// front frees whole blocks, and the memory it holds is known exactly.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace lunesk {

class PositionList {
 public:
  static constexpr std::size_t kPerBlock = 512;  // 4 KiB a block

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::uint64_t operator[](std::size_t i) const {
    i += head_;
    return blocks_[i / kPerBlock][i % kPerBlock];
  }
  std::uint64_t back() const { return (*this)[size_ - 1]; }
  void set(std::size_t i, std::uint64_t value) {
    i += head_;
    blocks_[i / kPerBlock][i % kPerBlock] = value;
  }

  void push_back(std::uint64_t value) {
    const std::size_t i = head_ + size_;
    if (i / kPerBlock == blocks_.size()) blocks_.push_back(std::make_unique<std::uint64_t[]>(kPerBlock));
    blocks_[i / kPerBlock][i % kPerBlock] = value;
    ++size_;
  }
  void pop_back();
  void clear();
  // Forgets the first `count` values.
  void DropFront(std::size_t count);
  // Keeps the first `count` values.
  void Truncate(std::size_t count);

  // The index of the first value not less than / greater than `value`; the
  // values must be in ascending order.
  std::size_t LowerBound(std::uint64_t value) const;
  std::size_t UpperBound(std::uint64_t value) const;

  // How many values fit before the list takes more memory.
  std::size_t Room() const { return blocks_.size() * kPerBlock - head_ - size_; }
  std::size_t MemoryBytes() const {
    return blocks_.size() * kPerBlock * sizeof(std::uint64_t) + blocks_.capacity() * sizeof(blocks_[0]);
  }

 private:
  void FreeUnusedBlocks();

  std::vector<std::unique_ptr<std::uint64_t[]>> blocks_;
  std::size_t head_ = 0;  // index of the first value in the first block
  std::size_t size_ = 0;
};

}  // namespace lunesk

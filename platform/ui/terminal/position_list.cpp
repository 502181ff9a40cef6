/*
 * Stores values in blocks of kPerBlock, with head_ marking where the first value sits in the first
 * block. Removing from either end moves head_ or size_ and frees whole blocks without shifting
 * values.
 */
#include "platform/ui/terminal/position_list.h"

namespace lunesk {

// The list must not be empty, as size_ is unsigned and would wrap.
void PositionList::pop_back() {
  --size_;
  FreeUnusedBlocks();
}

void PositionList::clear() {
  blocks_.clear();
  head_ = size_ = 0;
}

void PositionList::DropFront(std::size_t count) {
  if (count >= size_) return clear();
  head_ += count;
  size_ -= count;
  blocks_.erase(blocks_.begin(), blocks_.begin() + static_cast<std::ptrdiff_t>(head_ / kPerBlock));
  // With head_ 500 and 600 dropped, head_ becomes 1100: two blocks go and head_ ends at 76.
  head_ %= kPerBlock;
}

void PositionList::Truncate(std::size_t count) {
  if (count >= size_) return;
  size_ = count;
  FreeUnusedBlocks();
}

// One spare block stays, so that values popped and pushed again at a block's
// edge do not allocate each time.
void PositionList::FreeUnusedBlocks() {
  const std::size_t used = (head_ + size_ + kPerBlock - 1) / kPerBlock;
  while (blocks_.size() > used + 1) blocks_.pop_back();
}

// Gives size_ when every value is less. For 3, 5, 5, 8 and value 5 this returns 1, and UpperBound
// returns 3.
std::size_t PositionList::LowerBound(std::uint64_t value) const {
  std::size_t low = 0, high = size_;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if ((*this)[middle] < value) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

std::size_t PositionList::UpperBound(std::uint64_t value) const {
  std::size_t low = 0, high = size_;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if ((*this)[middle] <= value) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

}  // namespace lunesk

/*
 * Keeps the bytes in a ring: head_ is the oldest, and size_ bytes run from there, wrapping at the
 * end of bytes_.
 */
#include "platform/serial/output_queue.h"

#include <algorithm>

namespace lunesk {

void OutputQueue::Push(unsigned char byte) {
  if (Full()) return;
  bytes_[(head_ + size_) % bytes_.size()] = byte;
  ++size_;
}

std::vector<unsigned char> OutputQueue::Front(size_t limit) const {
  std::vector<unsigned char> out(std::min(limit, size_));
  for (size_t i = 0; i < out.size(); ++i) out[i] = bytes_[(head_ + i) % bytes_.size()];
  return out;
}

void OutputQueue::Drop(size_t count) {
  count = std::min(count, size_);
  // With no capacity, the remainder below would divide by zero.
  if (bytes_.empty()) return;
  head_ = (head_ + count) % bytes_.size();
  size_ -= count;
}

}  // namespace lunesk

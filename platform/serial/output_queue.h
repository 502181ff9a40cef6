#pragma once
// A fixed-size first-in first-out store of bytes waiting to be written.
// Not synchronised: the lock of the session state that holds it guards it.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace lunesk {

class OutputQueue {
 public:
  explicit OutputQueue(size_t capacity) : bytes_(capacity) {}
  bool Empty() const { return size_ == 0; }
  bool Full() const { return size_ == bytes_.size(); }
  size_t Size() const { return size_; }
  void Push(unsigned char byte) {
    if (Full()) return;
    bytes_[(head_ + size_) % bytes_.size()] = byte;
    ++size_;
  }
  // Copies up to `limit` bytes from the front without removing them, so that
  // bytes the device does not take stay queued.
  std::vector<unsigned char> Front(size_t limit) const {
    std::vector<unsigned char> out(std::min(limit, size_));
    for (size_t i = 0; i < out.size(); ++i) out[i] = bytes_[(head_ + i) % bytes_.size()];
    return out;
  }
  // Removes `count` bytes (at most Size()) from the front.
  void Drop(size_t count) {
    count = std::min(count, size_);
    if (bytes_.empty()) return;
    head_ = (head_ + count) % bytes_.size();
    size_ -= count;
  }

 private:
  std::vector<unsigned char> bytes_;
  size_t head_ = 0;
  size_t size_ = 0;
};

}  // namespace lunesk

#pragma once
// A fixed-size first-in first-out store of bytes waiting to be written.
// Not synchronised: the lock of the session state that holds it guards it.
#include <cstddef>
#include <vector>

namespace lunesk {

class OutputQueue {
 public:
  explicit OutputQueue(size_t capacity) : bytes_(capacity) {}
  bool Empty() const { return size_ == 0; }
  bool Full() const { return size_ == bytes_.size(); }
  size_t Size() const { return size_; }
  void Push(unsigned char byte);
  // Copies up to `limit` bytes from the front without removing them, so that
  // bytes the device does not take stay queued.
  std::vector<unsigned char> Front(size_t limit) const;
  // Removes `count` bytes (at most Size()) from the front.
  void Drop(size_t count);

 private:
  std::vector<unsigned char> bytes_;
  size_t head_ = 0;
  size_t size_ = 0;
};

}  // namespace lunesk

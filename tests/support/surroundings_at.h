#pragma once
// While it lives, the serial layer looks around ports in a scratch root
// (its holders, lock files and devices) instead of the machine's /.
#include <string>

#include "platform/serial/port_surroundings.h"

namespace lunesk {

class SurroundingsAt {
 public:
  explicit SurroundingsAt(const std::string& root) : before_(SetSurroundingsRoot(root)) {}
  ~SurroundingsAt() { SetSurroundingsRoot(before_); }
  SurroundingsAt(const SurroundingsAt&) = delete;
  SurroundingsAt& operator=(const SurroundingsAt&) = delete;

 private:
  std::string before_;
};

}  // namespace lunesk

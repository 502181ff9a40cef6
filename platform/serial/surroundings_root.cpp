// The one place that says where the serial layer looks around a port.
#include <mutex>

#include "platform/serial/port_surroundings.h"

namespace lunesk {

namespace {

std::mutex root_lock;  // the reopening thread reads it too

std::string& Root() {
  static std::string root;
  return root;
}

}  // namespace

std::string SetSurroundingsRoot(std::string root) {
  const std::lock_guard<std::mutex> hold(root_lock);
  std::swap(Root(), root);
  return root;
}

std::string SurroundingsRoot() {
  const std::lock_guard<std::mutex> hold(root_lock);
  return Root();
}

}  // namespace lunesk

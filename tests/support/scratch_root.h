#pragma once
// A folder standing in for / where the serial layer looks around a port,
// removed with the object. Files and links are made in it by their paths as
// seen from /.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch_dir.h"

namespace lunesk {

class ScratchRoot {
 public:
  const std::string& Path() const { return folder_.Path(); }
  void File(const std::string& name, const std::string& content = "") const {
    std::filesystem::create_directories(std::filesystem::path(Path() + name).parent_path());
    std::ofstream(Path() + name, std::ios::binary) << content;
  }
  void Link(const std::string& name, const std::string& target) const {
    std::filesystem::create_directories(std::filesystem::path(Path() + name).parent_path());
    std::filesystem::create_symlink(target, Path() + name);
  }
  // The machine's own /dev and /proc seen through this root, so that only
  // what the test adds (lock files, say) differs from the machine.
  void SeeTheMachine() const {
    Link("/dev", "/dev");
    Link("/proc", "/proc");
  }

 private:
  ScratchDir folder_{"root"};
};

}  // namespace lunesk

#include "tests/support/scratch_config_home.h"

#include <cstdlib>
#include <filesystem>

namespace lunesk {

namespace fs = std::filesystem;

ScratchConfigHome::ScratchConfigHome() {
  fs::create_directories(Path() + "/lunesk/ports");
  if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
    had_saved_ = true;
    saved_ = old;
  }
  setenv("XDG_CONFIG_HOME", Path().c_str(), 1);
}

ScratchConfigHome::~ScratchConfigHome() {
  if (had_saved_)
    setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

// With no link at all for a moment, "COMn" would mean the machine's own
// /dev/ttyS<n-1>.
void ScratchConfigHome::LinkCom(unsigned n, const std::string& target) const {
  const std::string link = Path() + "/lunesk/ports/com" + std::to_string(n);
  fs::create_symlink(target, link + ".new");
  fs::rename(link + ".new", link);
}

}  // namespace lunesk

#include "tests/support/scratch_dir.h"

#include <filesystem>
#include <random>

namespace lunesk {

namespace fs = std::filesystem;

// A name no one has taken: creating the folder is what claims it, and only
// its owner may look inside, as with mkdtemp (which Windows lacks).
ScratchDir::ScratchDir(const std::string& label) {
  std::random_device seed;
  for (;;) {
    const fs::path candidate = fs::temp_directory_path() / ("lunesk-" + label + "-" + std::to_string(seed()));
    if (fs::create_directory(candidate)) {
      fs::permissions(candidate, fs::perms::owner_all);
      path_ = candidate.string();
      return;
    }
  }
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::vector<std::string> ScratchDir::Entries() const {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(path_))
    names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace lunesk

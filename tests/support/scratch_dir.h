#pragma once
// A fresh folder under the system's temporary directory, removed with
// everything in it when the object goes.
#include <string>
#include <vector>

namespace lunesk {

class ScratchDir {
 public:
  // `label` goes into the folder's name, to tell whose a leftover was.
  explicit ScratchDir(const std::string& label = "test");
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

  // Names of every entry, to see that no temporary file was left behind.
  std::vector<std::string> Entries() const;

 private:
  std::string path_;
};

}  // namespace lunesk

#pragma once
// A Wine prefix of a test's own, made ready on the test's display. Wine keeps
// its server running between programs; it is ended with the prefix.
#include <string>

#include "tests/support/scratch_dir.h"

namespace lunesk {

class WinePrefix {
 public:
  // `com7`, when given, is the device COM7 leads to.
  explicit WinePrefix(const std::string& com7 = "");
  ~WinePrefix();
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;

  bool Ready() const { return ready_; }
  // C: as a folder of this machine.
  std::string DriveC() const { return folder_.Path("drive_c"); }

 private:
  ScratchDir folder_{"wine"};
  bool ready_ = false;
};

}  // namespace lunesk

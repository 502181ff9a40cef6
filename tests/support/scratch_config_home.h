#pragma once
// Points XDG_CONFIG_HOME at a fresh scratch folder while it lives, with the
// folder of port links inside, so that tests never see the user's own links
// and "COMn" leads wherever a test says.
#include <string>

#include "tests/support/scratch_dir.h"

namespace lunesk {

class ScratchConfigHome {
 public:
  ScratchConfigHome();
  ~ScratchConfigHome();
  ScratchConfigHome(const ScratchConfigHome&) = delete;
  ScratchConfigHome& operator=(const ScratchConfigHome&) = delete;

  // Makes "COM<n>" lead to `target`, which need not exist. An earlier link
  // for it is replaced in one step, as a device manager re-points a link
  // when an adapter is plugged in again.
  void LinkCom(unsigned n, const std::string& target) const;
  const std::string& Path() const { return folder_.Path(); }

 private:
  ScratchDir folder_{"config"};
  std::string saved_;
  bool had_saved_ = false;
};

}  // namespace lunesk

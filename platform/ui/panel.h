#pragma once
// A raised panel that holds other controls; disabling it disables them.
#include <string>

#include "platform/ui/win_control.h"

namespace lunesk {

class TPanel : public TWinControl {
 public:
  explicit TPanel(TWinControl* parent);
  void SetCaption(const std::string& caption) { caption_ = caption; }
  const std::string& Caption() const { return caption_; }
  void SetBevelOuter(TBevelCut cut);

 protected:
  int BorderWidth() const override { return bevel_ == bvNone ? 0 : 1; }

 private:
  std::string caption_;
  TBevelCut bevel_ = bvRaised;
};

}  // namespace lunesk

#pragma once
// A frame drawn on its parent around a group of controls.
#include "platform/ui/control.h"

namespace lunesk {

class TBevel : public TControl {
 public:
  explicit TBevel(TWinControl* parent);
  void SetShape(TBevelShape shape, TBevelCut style);
  TBevelShape Shape() const { return shape_; }
  TBevelCut Style() const { return style_; }

 private:
  TBevelShape shape_ = bsBox;
  TBevelCut style_ = bvLowered;
};

}  // namespace lunesk

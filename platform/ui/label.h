#pragma once
// A caption drawn on its parent; it never takes the focus or the mouse.
// Its width follows its text (AutoSize), so a caption is never clipped
// whatever font the desktop provides.
#include <string>

#include "platform/ui/control.h"

namespace lunesk {

class TLabel : public TControl {
 public:
  explicit TLabel(TWinControl* parent);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
};

}  // namespace lunesk

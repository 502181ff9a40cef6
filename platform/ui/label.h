#pragma once
// A caption drawn on its parent; it never takes the focus or the mouse.
#include <string>

#include "platform/ui/control.h"

class TLabel : public TControl {
 public:
  explicit TLabel(TWinControl* parent);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
};

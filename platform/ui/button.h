#pragma once
// A push button; OnClick on a click, or on Space or Enter while it has the
// focus. Never the window's default button.
#include <string>

#include "platform/ui/control.h"

namespace lunesk {

class TButton : public TControl {
 public:
  explicit TButton(TWinControl* parent);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  void Click();
  TNotifyEvent OnClick;
};

}  // namespace lunesk

#pragma once
// A tick box. OnClick runs whenever the state changes, by the user or by
// code, and never when it is set to the state it already has.
#include <string>

#include "platform/ui/control.h"

class TCheckBox : public TControl {
 public:
  explicit TCheckBox(TWinControl* parent);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Checked() const;
  void SetChecked(bool checked);
  TNotifyEvent OnClick;
};

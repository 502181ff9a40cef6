#pragma once
// A tick box. OnClick runs whenever the state changes, by the user or by
// code, and never when it is set to the state it already has.
#include <string>

#include "platform/ui/control.h"

namespace lunesk {

class TCheckBox : public TControl {
 public:
  explicit TCheckBox(TWinControl* parent);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  // Read once per received byte in HEX mode, so kept here rather than asked of the widget.
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  TNotifyEvent OnClick;

 private:
  bool checked_ = false;  // follows the widget's toggled signal
};

}  // namespace lunesk

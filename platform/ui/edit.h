#pragma once
// A one-line edit box. OnClick on a left click released over it; OnKeyPress
// for every typed character before the box acts on it.
#include <string>

#include "platform/ui/control.h"

namespace lunesk {

class TEdit : public TControl {
 public:
  explicit TEdit(TWinControl* parent);
  std::string Text() const;
  void SetText(const std::string& text);
  void Clear();
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int length);  // 0: no limit of its own
  TNotifyEvent OnClick;
  TKeyPressEvent OnKeyPress;

 private:
  int max_length_ = 0;
};

}  // namespace lunesk

#pragma once
// A combo box: a pick list, or (csDropDown) an editable text with a list.
// OnChange comes only from the user picking an item or editing the text;
// setting ItemIndex or Text from code runs none.
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace lunesk {

class TComboBox : public TControl {
 public:
  TComboBox(TWinControl* parent, TComboBoxStyle style);
  TComboBoxStyle Style() const { return style_; }

  void SetItems(const std::vector<std::string>& items);
  std::vector<std::string> Items() const;

  int ItemIndex() const;
  void SetItemIndex(int index);  // outside the list: no selection, reads -1
  std::string Text() const;
  void SetText(const std::string& text);

  bool AutoDropDown() const { return auto_drop_down_; }
  void SetAutoDropDown(bool on) { auto_drop_down_ = on; }
  int ItemHeight() const { return item_height_; }
  void SetItemHeight(int height) { item_height_ = height; }

  TNotifyEvent OnChange;
  TKeyPressEvent OnKeyPress;

 private:
  void Change();

  TComboBoxStyle style_;
  bool auto_drop_down_ = false;
  int item_height_ = 13;
};

}  // namespace lunesk

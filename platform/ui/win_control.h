#pragma once
// A control that holds others: it lays out the aligned ones whenever its
// size changes and orders its children for Tab.
#include <vector>

#include "platform/ui/control.h"

namespace lunesk {

class TWinControl : public TControl {
 public:
  // A holder owns the controls placed in it.
  ~TWinControl() override;
  const std::vector<TControl*>& Controls() const { return children_; }

  // Client area size, where children are placed.
  int ClientWidth() const;
  int ClientHeight() const;

  // Places the aligned children: bottom and right edges first, then the
  // client-aligned control takes what is left; others keep their offsets.
  void Realign();

  // Children in Tab order, panels expanded into their own children.
  std::vector<TControl*> TabSequence() const;

 protected:
  TWinControl(TWinControl* parent, NativeControl widget);
  // The control's own inner margin, e.g. a panel's bevel.
  virtual int BorderWidth() const { return 0; }

 private:
  friend class TControl;
  void AddChild(TControl* child);
  void RemoveChild(TControl* child);
  std::vector<TControl*> children_;
};

}  // namespace lunesk

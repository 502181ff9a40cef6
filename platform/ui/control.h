#pragma once
// The base of every control: the platform's own control, with the placement,
// state and colour properties the window is described with.
#include <string>

#include "native_control.h"  // this platform's, from the layer's include path
#include "platform/sys/object.h"
#include "platform/ui/types.h"

namespace lunesk {

class TWinControl;

class TControl : public TObject {
 public:
  ~TControl() override;

  void SetBounds(int left, int top, int width, int height);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);

  // The control's own Enabled, as the program set it: a control inside a
  // disabled panel keeps its own, and comes back with the panel.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Whether it is drawn as enabled and takes input: it and every holder
  // around it are enabled.
  bool ShownEnabled() const;
  bool Visible() const;
  void SetVisible(bool visible);

  TColor Color() const { return color_; }
  void SetColor(TColor color);

  // Place in the parent's tab order; -1 never takes the focus with Tab.
  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int order) { tab_order_ = order; }
  bool CanFocus() const;
  void SetFocus();
  bool Focused() const;

  TWinControl* Parent() const { return parent_; }
  NativeControl Widget() const { return widget_; }

 protected:
  // The control takes ownership of the widget through the parent's widget.
  TControl(TWinControl* parent, NativeControl widget);
  virtual void ApplyColor();
  // Sets the geometry alone; the parent's alignment is left to the caller.
  void Place(int left, int top, int width, int height);

 private:
  friend class TWinControl;
  // Shows this control, and every control inside it, as ShownEnabled says.
  void ShowEnabledState();
  // The platform's own: draws the control enabled or disabled, and lets it
  // take input or not.
  void ShowEnabled(bool enabled);
  TWinControl* parent_;
  NativeControl widget_;
  TAlign align_ = alNone;
  TColor color_ = clBtnFace;
  bool enabled_ = true;
  int tab_order_ = -1;
};

}  // namespace lunesk

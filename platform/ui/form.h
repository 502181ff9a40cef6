#pragma once
// A top-level window. Width and Height are its outer size, frame included;
// the controls live in the client area.
#include <functional>
#include <string>

#include "platform/ui/win_control.h"

namespace lunesk {

class TForm : public TWinControl {
 public:
  TForm();
  ~TForm() override;

  std::string Caption() const;
  void SetCaption(const std::string& caption);

  int Width() const;
  int Height() const;
  // Keep the left and top edges. The size is bounded as the desktop bounds
  // every window: within the screen's available area, never smaller than
  // a title bar in its frame.
  void SetWidth(int width);
  void SetHeight(int height);
  void SetClientSize(int width, int height);

  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  void SetIcon(const std::string& file);

  // Raised once the form is built (by the owner, see FinishCreate), once at
  // its first activation as it is first shown, and at every close request.
  TNotifyEvent OnCreate;
  TNotifyEvent OnActivate;
  TCloseEvent OnClose;
  // The form has closed; the application ends its run on this.
  std::function<void()> OnClosed;

  void Show();
  void Close();

  // Chains the controls for Tab in the order their TabOrder gives.
  void ApplyTabOrder();

  // Asks whether the form may close; false abandons the close.
  bool HandleCloseRequest();
  void HandleFirstShow();
  void HandleFirstActivation();

 protected:
  // Ends construction: wires the tab order and raises OnCreate. Derived forms
  // call it at the end of their constructor, when every control exists.
  void FinishCreate();

 private:
  void PlaceOnScreen();
  void SetOuterSize(int width, int height);
  int FrameExtraWidth() const;
  int FrameExtraHeight() const;

  TPosition position_ = poDesigned;
  static constexpr int kActivationFallbackMs = 500;
  bool shown_ = false;
  bool activated_ = false;
};

}  // namespace lunesk

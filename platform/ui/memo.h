#pragma once
// The terminal area: a multi-line text of 8-bit characters on our own
// terminal view, so that appending stays cheap however much is shown.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/control.h"
#include "terminal_view.h"  // this platform's, from the layer's include path

namespace lunesk {

class TMemo : public TControl {
 public:
  explicit TMemo(TWinControl* parent);

  std::string Text() const;
  void SetText(std::string_view text);
  void Clear();
  // These three run for every received byte, so they are inline.
  std::size_t GetTextLen() const { return View().Length(); }
  // Adds to the end of the text; costs only what it adds.
  void Append(std::string_view text) { View().Append(text); }

  std::size_t SelStart() const;
  // An empty selection there.
  void SetSelStart(std::size_t position) { View().SetSelection(TextOffset{position}, 0); }
  std::size_t SelLength() const;
  void SetSelLength(std::size_t length);
  std::string SelText() const;

  void SetFont(const std::string& family, int pixel_height, TColor color);
  std::string FontName() const;
  int FontPixelHeight() const;

  TScrollStyle ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(TScrollStyle style) { scroll_bars_ = style; }
  bool WordWrap() const { return true; }
  bool WantReturns() const { return View().wantReturns; }
  void SetWantReturns(bool on) { View().wantReturns = on; }
  bool WantTabs() const { return false; }
  bool ReadOnly() const { return false; }
  std::size_t MaxLength() const { return 0; }

  TerminalView& View() const { return *view_; }

  TKeyPressEvent OnKeyPress;

 protected:
  void ApplyColor() override;

 private:
  // The view's hooks: typed keys through OnKeyPress, and "Save As...".
  void HookView();

  TerminalView* view_;  // the widget's own view
  TScrollStyle scroll_bars_ = ssVertical;
  TColor font_color_ = clWindowText;
};

}  // namespace lunesk

// The memo's text, selection and typed keys, the same on every platform:
// each platform's terminal view offers them alike.
#include "platform/ui/memo.h"

#include "platform/ui/key_decision.h"
#include "terminal_save.h"  // this platform's, from the layer's include path

namespace lunesk {

void TMemo::HookView() {
  // OnKeyPress sees a typed character first; true when the view must not
  // act on it itself (discarded, or the changed key typed instead).
  View().keyHook = [this](unsigned char typed) {
    const KeyDecision decision = DecideKey(OnKeyPress, this, typed);
    if (decision.kind == KeyDecision::Insert) View().TypeCharacter(static_cast<char>(decision.key));
    return decision.kind != KeyDecision::Default;
  };
  View().saveHook = [this] { SaveTerminalTextAs(View()); };
}

std::string TMemo::Text() const { return View().Text(); }
void TMemo::SetText(std::string_view text) { View().SetText(text); }
void TMemo::Clear() { View().Clear(); }

std::size_t TMemo::SelStart() const { return View().SelStart().Value(); }
std::size_t TMemo::SelLength() const { return View().SelLength(); }
void TMemo::SetSelLength(std::size_t length) { View().SetSelection(View().SelStart(), length); }
std::string TMemo::SelText() const { return View().SelectedText(); }

}  // namespace lunesk

// The memo's text and selection, the same on every platform: each
// platform's terminal view offers them alike.
#include "platform/ui/memo.h"

namespace lunesk {

std::string TMemo::Text() const { return View().Text(); }
void TMemo::SetText(std::string_view text) { View().SetText(text); }
void TMemo::Clear() { View().Clear(); }

std::size_t TMemo::SelStart() const { return View().SelStart().Value(); }
std::size_t TMemo::SelLength() const { return View().SelLength(); }
void TMemo::SetSelLength(std::size_t length) { View().SetSelection(View().SelStart(), length); }
std::string TMemo::SelText() const { return View().SelectedText(); }

}  // namespace lunesk

#pragma once
// What a control does with a typed character once OnKeyPress has seen it,
// the same on every platform; each platform's key handling applies it.
#include "platform/ui/types.h"

namespace lunesk {

struct KeyDecision {
  enum Kind { Default, Discard, Insert } kind;
  unsigned char key;  // the character to insert for Insert
};

// Runs the handler (if any) on the typed character. Key 0 or an exception
// discards the key; a changed Key is inserted as if it had been typed. So is
// a key that the control would take as another character than `typed`
// stands for (`exact` false: one outside the code page, typed as '?'), so
// that the control holds what the handler saw.
KeyDecision DecideKey(const TKeyPressEvent& handler, TObject* sender, unsigned char typed, bool exact = true);

// What a typed character that OnKeyPress let through does to a combo box's
// pick list: Enter picks the highlighted item and closes the list, Escape
// closes it, and a character that picks an item opens it where the box asks
// for that (AutoDropDown). Nothing else opens it.
enum class ListAction { kNone, kOpen, kPickAndClose, kClose };
ListAction ListActionFor(unsigned char typed, bool list_open, bool auto_drop_down);

}  // namespace lunesk

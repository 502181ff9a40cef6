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
// discards the key; a changed Key is inserted as if it had been typed.
KeyDecision DecideKey(const TKeyPressEvent& handler, TObject* sender, unsigned char typed);

}  // namespace lunesk

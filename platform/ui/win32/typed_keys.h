#pragma once
// Typed keys as the system sees them: the character the keyboard layout made
// (WM_CHAR), as one 8-bit character of the ANSI code page, handed to the
// control's OnKeyPress before the control acts on it.
#include <windows.h>

#include <functional>
#include <optional>

#include "platform/ui/key_decision.h"

namespace lunesk {

struct TypedKeyRoute {
  TObject* sender;
  const TKeyPressEvent& handler;
  // Runs after a typed character was let through (not discarded).
  std::function<void(unsigned char)> after_typed;
  // Single-line boxes: Enter, Ctrl+Enter and Escape do nothing in them but beep.
  bool quiet_line_keys = false;
};

// Hooks the window's WM_CHAR: OnKeyPress first, then the decision applied.
void RouteTypedKeys(HWND window, const TypedKeyRoute& route);

}  // namespace lunesk

/*
 * Hooks a window's WM_CHAR, turns the UTF-16 unit into one 8-bit character and lets DecideKey
 * choose what becomes of it. The control then gets the decided character, the original unit or
 * nothing.
 */
#include "platform/ui/win32/typed_keys.h"

#include "platform/sys/ansi_code_page.h"
#include "platform/ui/win32/subclass.h"
#include "platform/ui/win32/wide_text.h"

namespace lunesk {

namespace {

bool IsLineKey(unsigned char key) { return key == '\r' || key == '\n' || key == 27; }

LRESULT Apply(const TypedKeyRoute& route, HWND window, WPARAM unit, LPARAM lparam, unsigned char typed) {
  // A control code stands for itself; a character for the code page's own.
  const bool exact = typed < 0x20 || typed == 0x7F || AnsiToUnicode(typed) == unit;
  const KeyDecision decision = DecideKey(route.handler, route.sender, typed, exact);
  LRESULT result = 0;
  if (decision.kind == KeyDecision::Insert) {
    result = PassOn(window, WM_CHAR, static_cast<WPARAM>(AnsiToUnicode(decision.key)), lparam);
  } else if (decision.kind == KeyDecision::Default && !(route.quiet_line_keys && IsLineKey(decision.key))) {
    result = PassOn(window, WM_CHAR, unit, lparam);
  }
  // Runs after the control has acted, and also for a quiet line key that was kept from it.
  if (decision.kind != KeyDecision::Discard && route.after_typed) route.after_typed(decision.key);
  return result;
}

}  // namespace

void RouteTypedKeys(HWND window, const TypedKeyRoute& route) {
  // The route is copied into the hook, but its handler is a reference and its sender a pointer:
  // both must outlive the window.
  HookMessages(window, [route](HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) -> std::optional<LRESULT> {
    if (message != WM_CHAR) return std::nullopt;
    const std::optional<unsigned char> typed = TypedCharacter(static_cast<wchar_t>(wparam));
    if (!typed) return 0;
    return Apply(route, hwnd, wparam, lparam, *typed);
  });
}

}  // namespace lunesk

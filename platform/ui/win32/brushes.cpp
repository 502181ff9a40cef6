#include "platform/ui/win32/brushes.h"

#include <map>

namespace lunesk {

namespace {

// A system colour carries its COLOR_ index in the low byte.
bool IsSystemColor(TColor color) { return color < 0; }
int SystemIndex(TColor color) { return color & 0xFF; }

}  // namespace

COLORREF ScreenColor(TColor color) {
  if (IsSystemColor(color)) return GetSysColor(SystemIndex(color));
  return static_cast<COLORREF>(color & 0xFFFFFF);
}

HBRUSH BrushFor(TColor color) {
  if (IsSystemColor(color)) return GetSysColorBrush(SystemIndex(color));
  static std::map<TColor, HBRUSH> brushes;
  HBRUSH& brush = brushes[color];
  if (!brush) brush = CreateSolidBrush(ScreenColor(color));
  return brush;
}

}  // namespace lunesk

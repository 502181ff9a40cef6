#include "platform/ui/win32/window_font.h"

#include <cwchar>
#include <map>

#include "platform/sys/win32/dpi_scale.h"

namespace lunesk {

namespace {

constexpr int kDesignHeight = 11;  // pixels at 96 dpi

HFONT MakeWindowFont(int dpi) {
  LOGFONTW look{};
  look.lfHeight = -MulDiv(kDesignHeight, dpi, kDesignDpi);
  look.lfWeight = FW_NORMAL;
  look.lfCharSet = DEFAULT_CHARSET;
  look.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;  // what the font mapper falls back to
  std::wcscpy(look.lfFaceName, L"MS Sans Serif");
  return CreateFontIndirectW(&look);
}

}  // namespace

HFONT WindowFont(int dpi) {
  // One for each DPI met, made once and kept for the process's life: every
  // control at that DPI uses it, and screens have few scales.
  static std::map<int, HFONT> fonts;
  HFONT& font = fonts[dpi];
  if (!font) font = MakeWindowFont(dpi);
  return font;
}

void UseWindowFont(HWND window) {
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(WindowFont(LayoutDpi(window))), FALSE);
}

int TextWidth(HWND window, const wchar_t* text) {
  HDC dc = GetDC(window);
  const HGDIOBJ previous = SelectObject(dc, WindowFont(LayoutDpi(window)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return ToUnits(window, size.cx);
}

}  // namespace lunesk

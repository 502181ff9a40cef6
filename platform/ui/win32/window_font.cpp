#include "platform/ui/win32/window_font.h"

#include <cwchar>

namespace lunesk {

HFONT WindowFont() {
  // Made once and kept for the process's life: every control uses it.
  static const HFONT font = [] {
    LOGFONTW look{};
    look.lfHeight = -11;
    look.lfWeight = FW_NORMAL;
    look.lfCharSet = DEFAULT_CHARSET;
    look.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;  // what the font mapper falls back to
    std::wcscpy(look.lfFaceName, L"MS Sans Serif");
    return CreateFontIndirectW(&look);
  }();
  return font;
}

void UseWindowFont(HWND window) { SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(WindowFont()), FALSE); }

int TextWidth(HWND window, const wchar_t* text) {
  HDC dc = GetDC(window);
  const HGDIOBJ previous = SelectObject(dc, WindowFont());
  SIZE size{};
  GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return size.cx;
}

}  // namespace lunesk

#include "platform/sys/win32/dpi_scale.h"

#include <algorithm>
#include <climits>

namespace lunesk {

namespace {

const wchar_t kLayoutDpi[] = L"Lunesk.LayoutDpi";

// GetDpiForWindow is Windows 10's (1607); it is looked up, so the program
// still starts where it is missing.
int SystemDpiOf(HWND window) {
  using DpiForWindow = UINT(WINAPI*)(HWND);
  static const auto dpi_for_window = reinterpret_cast<DpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (dpi_for_window) {
    if (const UINT dpi = dpi_for_window(window)) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDesignDpi;
}

// `value` * `numerator` / `denominator`, rounded to the nearest, halves away
// from zero as MulDiv rounds; where that leaves the range of int, its nearest
// end. (MulDiv gives -1 there, which a caller would take for a size.)
int Scaled(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  const long long quotient = (product < 0 ? product - half : product + half) / denominator;
  return static_cast<int>(std::clamp<long long>(quotient, INT_MIN, INT_MAX));
}

}  // namespace

int LayoutDpi(HWND window) {
  HWND top = GetAncestor(window, GA_ROOT);
  if (!top) top = window;
  if (const auto kept = reinterpret_cast<INT_PTR>(GetPropW(top, kLayoutDpi))) return static_cast<int>(kept);
  const int dpi = SystemDpiOf(top);
  SetLayoutDpi(top, dpi);
  return dpi;
}

void SetLayoutDpi(HWND top_level, int dpi) {
  SetPropW(top_level, kLayoutDpi, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(dpi)));
}

int ToPixels(HWND window, int units) { return Scaled(units, LayoutDpi(window), kDesignDpi); }
int ToUnits(HWND window, int pixels) { return Scaled(pixels, kDesignDpi, LayoutDpi(window)); }

}  // namespace lunesk

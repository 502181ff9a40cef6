// What the Win32 view paints: lime glyphs on black, at the cell of their
// character; the selection highlighted.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/terminal/win32/view_window.h"

namespace lunesk {

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kLime = 0x00FF00;  // as a 32-bit DIB holds it: 0x00RRGGBB

// The view's client area painted into a 32-bit bitmap, top row first.
class Snapshot {
 public:
  enum Source { kPrintClient, kScreen };
  Snapshot(HWND window, int width, int height, Source source = kPrintClient) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = ::CreateCompatibleDC(nullptr);
    bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels_), nullptr, 0);
    old_ = ::SelectObject(dc_, bitmap_);
    if (source == kPrintClient) {
      // As the system asks a window to paint itself into a device context.
      ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
    } else {
      HDC screen = ::GetDC(window);
      ::BitBlt(dc_, 0, 0, width, height, screen, 0, 0, SRCCOPY);
      ::ReleaseDC(window, screen);
    }
    ::GdiFlush();
  }
  ~Snapshot() {
    ::SelectObject(dc_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
  }
  std::uint32_t At(int x, int y) const { return pixels_[y * width_ + x] & 0xFFFFFF; }
  // How many pixels of the rectangle have the colour.
  int Count(int left, int top, int right, int bottom, std::uint32_t color) const {
    int count = 0;
    for (int y = top; y < bottom && y < height_; ++y) {
      for (int x = left; x < right && x < width_; ++x) count += At(x, y) == color;
    }
    return count;
  }

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  std::uint32_t* pixels_ = nullptr;
};

class PaintWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    view().SetFont("Courier", 11);
    view().SetColors(kBlack, 0x00FF00);  // COLORREF lime is 0x0000FF00 too
    ::SetFocus(nullptr);                 // no caret in the pictures
    PumpMessages();
  }
  TerminalView& view() { return window.view(); }
  // The pixel rectangle of a cell: kMargin 2 from the left.
  RECT Cell(int column, int row) {
    const int w = view().CellWidth();
    const int h = view().RowHeight();
    return RECT{2 + column * w, row * h, 2 + (column + 1) * w, (row + 1) * h};
  }
  int CountIn(const Snapshot& shot, RECT r, std::uint32_t color) {
    return shot.Count(r.left, r.top, r.right, r.bottom, color);
  }

  ViewWindow window{320, 200};
};

TEST_F(PaintWin32, AGlyphIsLimeInItsCellOnABlackBackground) {
  view().SetText("  M\r\n\tW");
  view().RefreshNow();
  Snapshot shot(window.handle(), 320, 200);
  const RECT m = Cell(2, 0);
  const RECT w = Cell(8, 1);  // after the tab
  EXPECT_GT(CountIn(shot, m, kLime), 0);
  EXPECT_GT(CountIn(shot, w, kLime), 0);
  // Nothing but black in the blank cells around them and below the text.
  for (const RECT blank : {Cell(0, 0), Cell(1, 0), Cell(3, 0), Cell(0, 1), Cell(7, 1), Cell(9, 1), Cell(2, 2)}) {
    const int area = (blank.right - blank.left) * (blank.bottom - blank.top);
    EXPECT_EQ(CountIn(shot, blank, kBlack), area);
  }
  EXPECT_EQ(shot.Count(0, 3 * view().RowHeight(), 300, 200, kBlack), 300 * (200 - 3 * view().RowHeight()));
}

TEST_F(PaintWin32, TheSelectionIsHighlighted) {
  view().SetText("MMMM");
  view().SetSelection(TextOffset{1}, 2);
  view().RefreshNow();
  Snapshot shot(window.handle(), 320, 200);
  const std::uint32_t highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  const std::uint32_t as_pixel =
      ((highlight & 0xFF) << 16) | (highlight & 0xFF00) | ((highlight >> 16) & 0xFF);  // COLORREF is BGR
  EXPECT_GT(CountIn(shot, Cell(1, 0), as_pixel), 0);
  EXPECT_GT(CountIn(shot, Cell(2, 0), as_pixel), 0);
  EXPECT_EQ(CountIn(shot, Cell(0, 0), as_pixel), 0);
  EXPECT_EQ(CountIn(shot, Cell(3, 0), as_pixel), 0);
  EXPECT_GT(CountIn(shot, Cell(3, 0), kLime), 0);
}

TEST(PaintScreenWin32, WhatTheRefreshPaintsReachesTheWindow) {
  ViewWindow window(320, 200, true);
  TerminalView& view = window.view();
  view.SetColors(kBlack, 0x00FF00);
  ::SetFocus(nullptr);  // the lime seen is the glyphs', not the caret's
  view.Append("MMMM");
  view.SetSelection(TextOffset{view.Length()}, 0);
  // The refresh comes by itself and paints the window.
  ASSERT_TRUE(PumpUntil([&] {
    Snapshot shot(window.handle(), 320, 200, Snapshot::kScreen);
    return shot.Count(2, 0, 2 + 4 * view.CellWidth(), view.RowHeight(), kLime) > 0;
  }));
  Snapshot shot(window.handle(), 320, 200, Snapshot::kScreen);
  EXPECT_EQ(shot.Count(0, 2 * view.RowHeight(), 300, 200, kBlack), 300 * (200 - 2 * view.RowHeight()));
}

// A byte that comes after a quiet spell, as the echo of a typed key does, is
// painted once the messages waiting are handled, not a frame's time later.
TEST(PaintScreenWin32, AByteAfterAQuietSpellIsPaintedAtOnce) {
  ViewWindow window(320, 200, true);
  TerminalView& view = window.view();
  view.SetColors(kBlack, 0x00FF00);
  ::SetFocus(nullptr);
  const ULONGLONG quiet = ::GetTickCount64() + 200;
  while (::GetTickCount64() < quiet) {
    PumpMessages();
    ::Sleep(5);
  }
  view.Append("M");
  view.SetSelection(TextOffset{view.Length()}, 0);
  PumpMessages();  // what is waiting now, and no more
  Snapshot shot(window.handle(), 320, 200, Snapshot::kScreen);
  EXPECT_GT(shot.Count(2, 0, 2 + view.CellWidth(), view.RowHeight(), kLime), 0);
}

TEST_F(PaintWin32, ToolsReadTheTextAndTheCaretThroughTheWindow) {
  ASSERT_EQ(::GetACP(), 1252u);
  view().SetText("caf\xE9\r\n\x80 ab");
  view().SetSelection(TextOffset{8}, 0);
  ::SetFocus(window.handle());
  view().RefreshNow();
  PumpMessages();
  wchar_t text[32] = L"";
  EXPECT_EQ(::SendMessageW(window.handle(), WM_GETTEXTLENGTH, 0, 0), 10);
  EXPECT_EQ(::SendMessageW(window.handle(), WM_GETTEXT, 32, reinterpret_cast<LPARAM>(text)), 10);
  EXPECT_EQ(std::wstring(text), L"caf\u00E9\r\n\u20AC ab");
  EXPECT_EQ(::SendMessageW(window.handle(), WM_GETTEXT, 4, reinterpret_cast<LPARAM>(text)), 3);
  EXPECT_EQ(std::wstring(text), L"caf");
  // The system caret, where screen readers look, stands at the caret's cell.
  POINT caret{};
  ASSERT_TRUE(::GetCaretPos(&caret));
  EXPECT_EQ(caret.x, 2 + 2 * view().CellWidth());
  EXPECT_EQ(caret.y, view().RowHeight());
}

int g_paints = 0;
HWND g_painted = nullptr;

// Sees every message sent to a window of this thread, WM_PAINT included
// when UpdateWindow sends it.
LRESULT CALLBACK CountPaints(int code, WPARAM wparam, LPARAM lparam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && sent->message == WM_PAINT && sent->hwnd == g_painted) ++g_paints;
  return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

// And those posted or made up by the queue (WM_PAINT of an invalid window).
LRESULT CALLBACK CountQueuedPaints(int code, WPARAM wparam, LPARAM lparam) {
  const auto* queued = reinterpret_cast<const MSG*>(lparam);
  if (code == HC_ACTION && wparam == PM_REMOVE && queued->message == WM_PAINT && queued->hwnd == g_painted) {
    ++g_paints;
  }
  return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

TEST(PaintScreenWin32, ABurstOfAppendsRepaintsOnce) {
  ViewWindow window(320, 200, true);
  TerminalView& view = window.view();
  PumpMessages();
  g_painted = window.handle();
  g_paints = 0;
  HHOOK sent = ::SetWindowsHookExW(WH_CALLWNDPROC, CountPaints, nullptr, ::GetCurrentThreadId());
  HHOOK queued = ::SetWindowsHookExW(WH_GETMESSAGE, CountQueuedPaints, nullptr, ::GetCurrentThreadId());
  const ULONGLONG start = ::GetTickCount64();
  for (int i = 0; i < 2000; ++i) {
    const char byte = static_cast<char>('a' + i % 26);
    view.Append(std::string_view(&byte, 1));
    view.SetSelection(TextOffset{view.Length()}, 0);
  }
  const ULONGLONG burst = ::GetTickCount64() - start;
  const ULONGLONG settle = ::GetTickCount64() + 300;
  while (::GetTickCount64() < settle) {
    PumpMessages();
    ::Sleep(5);
  }
  ::UnhookWindowsHookEx(sent);
  ::UnhookWindowsHookEx(queued);
  EXPECT_GE(g_paints, 1);
  // One frame per refresh interval at most while the burst lasted, and one after it.
  EXPECT_LE(g_paints, static_cast<int>(burst / 40) + 2) << "burst of " << burst << " ms";
  EXPECT_EQ(view.Length(), 2000u);
}

TEST_F(PaintWin32, TheFontIsFixedPitchAtTheAskedHeight) {
  EXPECT_EQ(view().FontName(), "Courier");
  EXPECT_EQ(view().FontPixelHeight(), 11);
  EXPECT_GE(view().RowHeight(), 11);
  EXPECT_LE(view().RowHeight(), 16);
  // Wide and narrow letters take the same cell.
  HDC dc = ::GetDC(window.handle());
  SIZE i{};
  SIZE m{};
  HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(window.handle(), WM_GETFONT, 0, 0)));
  ::GetTextExtentPoint32W(dc, L"iiii", 4, &i);
  ::GetTextExtentPoint32W(dc, L"MMMM", 4, &m);
  ::SelectObject(dc, old);
  ::ReleaseDC(window.handle(), dc);
  EXPECT_EQ(i.cx, m.cx);
}

}  // namespace

}  // namespace lunesk

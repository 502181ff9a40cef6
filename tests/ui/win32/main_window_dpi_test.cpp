// The main window on a screen at 144 dpi under Wine: scripts/wine-run sets
// the prefix's scale (LUNESK_WINE_DPI), and this test carries the program's
// own manifest, which makes it per-monitor DPI aware. The window is laid
// out in 96-dpi units scaled 1.5 times: its outer size from the settings,
// the controls' places and the terminal's cells. Moved to a 96-dpi screen
// and back (WM_DPICHANGED) it is laid out again at each, and its settings
// keep the 96-dpi sizes.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/win32/dpi_scale.h"
#include "tests/ui/win32/main_window_fixture.h"

namespace lunesk {

namespace {

constexpr int kScreenDpi = 144;

// What is measured at one DPI, in pixels, each with its name.
struct Measure {
  const char* name;
  int pixels;
};

std::vector<Measure> LayoutNow() {
  RECT outer{};
  GetWindowRect(Form1->Widget(), &outer);
  const RECT edit = PlaceOf(Form1->Edit1->Widget());
  const RECT panel = PlaceOf(Form1->Panel2->Widget());
  const TerminalView& view = Form1->Memo1->View();
  return {
      {"outer width", outer.right - outer.left},
      {"outer height", outer.bottom - outer.top},
      {"Edit1 left", edit.left},
      {"Edit1 top", edit.top},
      {"Edit1 width", edit.right},
      {"Edit1 height", edit.bottom},
      {"Panel2 width", panel.right},
      {"terminal cell width", view.CellWidth()},
      {"terminal row height", view.RowHeight()},
  };
}

// Tells the window it is now on a screen at `dpi`, as Windows does, with
// the outer size Windows suggests there.
void MoveToScreenAt(int dpi, int width, int height) {
  RECT rect{};
  GetWindowRect(Form1->Widget(), &rect);
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
  SendMessageW(Form1->Widget(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&rect));
}

class MainWindowAt144Dpi : public MainWindow {};

TEST_F(MainWindowAt144Dpi, IsLaidOutAtTheScreensScaleAndKeepsItsSettingsIn96DpiUnits) {
  HDC screen = GetDC(nullptr);
  const int screen_dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  ASSERT_EQ(screen_dpi, kScreenDpi) << "the Wine prefix is not at 144 dpi";
  ASSERT_EQ(LayoutDpi(Form1->Widget()), kScreenDpi) << "the window is not laid out at the screen's DPI";

  WriteSettings("[Dimensions]\nWidth=600\nHeight=450\n");
  ShowAndSettle();
  const std::vector<Measure> at144 = LayoutNow();
  EXPECT_NEAR(at144[0].pixels, 900, 1) << "outer width of Width=600";
  EXPECT_NEAR(at144[1].pixels, 675, 1) << "outer height of Height=450";

  MoveToScreenAt(96, 600, 450);
  Pump();
  const std::vector<Measure> at96 = LayoutNow();
  EXPECT_EQ(at96[0].pixels, 600);
  EXPECT_EQ(at96[1].pixels, 450);
  const RECT designed_edit{16, 80, 41, 21};  // as main_window_design places it
  EXPECT_EQ(at96[2].pixels, designed_edit.left);
  EXPECT_EQ(at96[3].pixels, designed_edit.top);
  EXPECT_EQ(at96[4].pixels, designed_edit.right);
  EXPECT_EQ(at96[5].pixels, designed_edit.bottom);
  for (size_t i = 0; i < at96.size(); ++i) {
    EXPECT_NEAR(at144[i].pixels, at96[i].pixels * 1.5, 1.0) << at96[i].name;
  }

  // Back on the first screen, as first laid out.
  MoveToScreenAt(kScreenDpi, 900, 675);
  Pump();
  const std::vector<Measure> again = LayoutNow();
  for (size_t i = 0; i < again.size(); ++i) EXPECT_NEAR(again[i].pixels, at144[i].pixels, 1) << again[i].name;

  PostMessageW(Form1->Widget(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(Pump());
  std::ifstream file(dir_.Path() + "/Brisko.ini");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("Width=600\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("Height=450\n"), std::string::npos) << text.str();
}

}  // namespace

}  // namespace lunesk

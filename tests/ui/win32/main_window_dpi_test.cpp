// The main window on a screen at 144 dpi under Wine: scripts/wine-run sets
// the prefix's scale (LUNESK_WINE_DPI), and this test carries the program's
// own manifest, which makes it per-monitor DPI aware. The window is laid
// out in 96-dpi units scaled 1.5 times: its outer size from the settings,
// the controls' places and the terminal's cells. Moved to a 96-dpi screen
// and back (WM_DPICHANGED) it is laid out again at each, and its settings
// keep the 96-dpi sizes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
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

// ---- loaded sizes at 144 dpi ----

// Stands for the work area's width or height in the cases below.
constexpr int kWorkArea = -1;

struct LoadedSizeCase {
  const char* dimensions;  // the lines of section Dimensions
  int width, height;       // the outer size shown, in pixels
};

void PrintTo(const LoadedSizeCase& c, std::ostream* os) { *os << '"' << c.dimensions << '"'; }

std::string SettingsText(const std::string& folder) {
  std::ifstream file(folder + "/Brisko.ini", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// `line` as a whole line of `text`, whichever line end follows it.
bool HasLine(const std::string& text, const std::string& line) {
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
    const bool starts = at == 0 || text[at - 1] == '\n';
    const std::size_t end = at + line.size();
    if (starts && (end == text.size() || text[end] == '\r' || text[end] == '\n')) return true;
  }
  return false;
}

class LoadedSizeAt144Dpi : public MainWindow, public testing::WithParamInterface<LoadedSizeCase> {};

// Scaled 1.5 times, then kept within the work area as at 96 dpi however
// large the value; saved back in 96-dpi units.
TEST_P(LoadedSizeAt144Dpi, IsShownWithinTheWorkAreaAndSavedAsShown) {
  ASSERT_EQ(LayoutDpi(Form1->Widget()), kScreenDpi) << "the window is not laid out at 144 dpi";
  WriteSettings(std::string("[Dimensions]\n") + GetParam().dimensions);
  ShowAndSettle();
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(Form1->Widget(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT work = monitor.rcWork;
  const int width = GetParam().width == kWorkArea ? work.right - work.left : GetParam().width;
  const int height = GetParam().height == kWorkArea ? work.bottom - work.top : GetParam().height;
  RECT outer{};
  GetWindowRect(Form1->Widget(), &outer);
  EXPECT_EQ(outer.right - outer.left, width);
  EXPECT_EQ(outer.bottom - outer.top, height);

  PostMessageW(Form1->Widget(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(Pump());
  const std::string saved = SettingsText(dir_.Path());
  EXPECT_TRUE(HasLine(saved, "Width=" + std::to_string(std::lround(width / 1.5)))) << saved;
  EXPECT_TRUE(HasLine(saved, "Height=" + std::to_string(std::lround(height / 1.5)))) << saved;
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoadedSizeAt144Dpi,
                         testing::Values(LoadedSizeCase{"Width=600\nHeight=450\n", 900, 675},
                                         LoadedSizeCase{"Width=100000\n", kWorkArea, 630},
                                         LoadedSizeCase{"Width=2147483647\nHeight=2147483647\n", kWorkArea,
                                                        kWorkArea}));

}  // namespace

}  // namespace lunesk

// Received bytes on the Win32 view: every shape a device delivers them in
// ends up in the text, in order, with the caret at the end and the view
// showing the end.
#include <gtest/gtest.h>

#include <string>

#include "tests/terminal/win32/view_window.h"

namespace lunesk {

namespace {

// What the memo does for every received byte: append, caret to the end.
void Receive(TerminalView& view, std::string_view bytes) {
  for (const char byte : bytes) {
    view.Append(std::string_view(&byte, 1));
    view.SetSelection(TextOffset{view.Length()}, 0);
  }
}

std::string Pattern(std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) {
    // Printable text, line ends of all three kinds and 8-bit codes; never 0.
    const char c = static_cast<char>(1 + (i * 131 + i / 7) % 255);
    bytes.push_back(c);
  }
  return bytes;
}

struct Shape {
  const char* name;
  std::size_t total;
  std::size_t packet;
};

class AppendShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(AppendShapes, AllBytesArriveInOrderWithTheCaretAtTheEnd) {
  const Shape shape = GetParam();
  ViewWindow window;
  TerminalView& view = window.view();
  const std::string sent = Pattern(shape.total);
  for (std::size_t at = 0; at < sent.size(); at += shape.packet) {
    Receive(view, std::string_view(sent).substr(at, shape.packet));
    PumpMessages();  // the window keeps being served between packets
  }
  EXPECT_EQ(view.Text(), sent);
  EXPECT_EQ(view.Length(), sent.size());
  EXPECT_EQ(view.SelStart().Value(), sent.size());
  EXPECT_EQ(view.SelLength(), 0u);
  // The refresh comes by itself and shows the last rows, the bar at its end.
  const std::uint64_t rows = view.CountRows();
  const std::uint64_t visible = static_cast<std::uint64_t>(view.VisibleRowCount());
  const std::uint64_t last_top = rows > visible ? rows - visible : 0;
  const int bar_end = ScrollScale(last_top).Maximum();
  ASSERT_TRUE(PumpUntil([&] {
    const SCROLLINFO bar = ScrollBarOf(window.handle());
    return bar.nPos == bar_end && bar.nMax - static_cast<int>(bar.nPage) + 1 == bar_end;
  }));
  EXPECT_EQ(view.FindTopRow(), last_top);
}

INSTANTIATE_TEST_SUITE_P(Devices, AppendShapes,
                         ::testing::Values(Shape{"single_bytes", 3000, 1},
                                           Shape{"packets_of_64", std::size_t{64} * 200, 64},
                                           Shape{"flood", 4 << 20, 4096}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppendWin32, ScrollingUpStopsFollowingTheEndUntilTheCaretGoesThere) {
  ViewWindow window;
  TerminalView& view = window.view();
  std::string lines;
  for (int i = 0; i < 500; ++i) lines += "line " + std::to_string(i) + "\r\n";
  Receive(view, lines);
  view.RefreshNow();
  const std::uint64_t bottom = view.FindTopRow();
  ASSERT_GT(bottom, 10u);
  ::SendMessageW(window.handle(), WM_VSCROLL, SB_PAGEUP, 0);
  const std::uint64_t scrolled = view.FindTopRow();
  EXPECT_LT(scrolled, bottom);
  Receive(view, "");
  view.Append("more\r\n");  // appended without moving the caret: the view stays
  view.RefreshNow();
  EXPECT_EQ(view.FindTopRow(), scrolled);
  Receive(view, "x");  // the caret put at the end: the view goes there
  view.RefreshNow();
  EXPECT_EQ(view.FindTopRow(), view.CountRows() - view.VisibleRowCount());
}

TEST(AppendWin32, ThumbTrackingMovesTheTopRow) {
  ViewWindow window;
  TerminalView& view = window.view();
  std::string lines;
  for (int i = 0; i < 300; ++i) lines += "row\r\n";
  Receive(view, lines);
  view.RefreshNow();
  ::SendMessageW(window.handle(), WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(view.FindTopRow(), 0u);
  ::SendMessageW(window.handle(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(view.FindTopRow(), 1u);
  EXPECT_EQ(ScrollBarOf(window.handle()).nPos, 1);
  ::SendMessageW(window.handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  UINT wheel_rows = 3;
  ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &wheel_rows, 0);
  EXPECT_EQ(view.FindTopRow(), 1u + wheel_rows);
  ::SendMessageW(window.handle(), WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(view.FindTopRow(), view.CountRows() - view.VisibleRowCount());
  EXPECT_EQ(ScrollBarOf(window.handle()).nPos, view.Scale().Maximum());
}

TEST(AppendWin32, PastTheCapacityTheOldestTextGivesWayAndTheEndStays) {
  ViewWindow window;
  TerminalView& view = window.view();
  const std::size_t capacity = 8 << 20;
  view.SetCapacity(capacity);
  EXPECT_EQ(view.Capacity(), capacity);
  const std::string sent = Pattern(3 * capacity);
  for (std::size_t at = 0; at < sent.size(); at += 4096) {
    view.Append(std::string_view(sent).substr(at, 4096));
    view.SetSelection(TextOffset{view.Length()}, 0);
  }
  PumpMessages();
  EXPECT_LE(view.Length(), capacity);
  EXPECT_LE(view.StoreBytes(), capacity);
  EXPECT_GE(view.Length(), capacity / 2);
  const std::string kept = view.Text();
  EXPECT_EQ(kept, sent.substr(sent.size() - kept.size()));
  EXPECT_EQ(view.SelStart().Value(), view.Length());
}

}  // namespace

}  // namespace lunesk

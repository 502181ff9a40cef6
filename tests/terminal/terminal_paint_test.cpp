// What the terminal view paints: glyphs in their own cells, bytes without a
// glyph in the font still visible, the selection highlighted; frames of
// streaming text that paint only the rows that changed yet show what a
// whole repaint shows, and a lone byte painted at once; and a scroll bar
// that repaints when its handle moves.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/terminal/qt/terminal_view.h"
#include "tests/support/eventually.h"
#include "tests/support/paint_counter.h"

namespace lunesk {
namespace {

const QColor kBase(0, 0, 0);
const QColor kText(0, 255, 0);
const QColor kHighlight(0, 0, 255);
const QColor kHighlightedText(255, 255, 255);

class TerminalPaintTest : public testing::Test {
 protected:
  void SetUp() override {
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(11);
    view_.setFont(font);
    QPalette palette = view_.palette();
    palette.setColor(QPalette::Base, kBase);
    palette.setColor(QPalette::Text, kText);
    palette.setColor(QPalette::Highlight, kHighlight);
    palette.setColor(QPalette::HighlightedText, kHighlightedText);
    view_.setPalette(palette);
    view_.resize(700, 200);
    view_.show();
  }
  // Without the focus, so that no caret paints into a cell.
  QImage Render() {
    view_.clearFocus();
    QApplication::processEvents();
    QImage image(view_.viewport()->size(), QImage::Format_RGB32);
    view_.viewport()->render(&image);
    return image;
  }
  template <typename Test>
  static int Count(const QImage& image, const QRect& cell, Test test) {
    int count = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
      for (int x = cell.left(); x <= cell.right(); ++x) count += test(image.pixelColor(x, y));
    }
    return count;
  }
  // Glyph edges are blended with what is under them, so ink is told by its hue.
  static bool IsInk(const QColor& c) { return c.green() > 64 && c.red() < c.green() / 2; }
  static bool IsHighlight(const QColor& c) { return c == kHighlight; }
  static bool IsHighlightedInk(const QColor& c) { return c.red() > 64 && c.blue() > 128; }
  static bool IsAnyInk(const QColor& c) { return c != kBase && c != kHighlight; }
  TerminalView view_;
};

TEST_F(TerminalPaintTest, EveryGlyphSitsInItsOwnCellToTheEndOfTheRow) {
  const std::string row(80, 'M');
  ASSERT_GE(view_.ColumnCount(), 81);
  view_.SetText(row);
  const QImage image = Render();
  for (std::size_t i = 0; i < row.size(); ++i) {
    EXPECT_GT(Count(image, view_.CellRect(TextOffset{i}), IsInk), 0) << "cell " << i;
  }
  EXPECT_EQ(Count(image, view_.CellRect(TextOffset{row.size()}), IsAnyInk), 0);
}

TEST_F(TerminalPaintTest, BytesWithoutAGlyphOfTheirOwnStillShow) {
  // Control codes become control pictures, undefined codes a replacement
  // mark; the font may have neither.
  const std::string bytes = "\x01\x1B\x7F\x81\x9D";
  view_.SetText("a" + bytes + "b");
  const QImage image = Render();
  for (std::size_t i = 0; i < bytes.size() + 2; ++i) {
    EXPECT_GT(Count(image, view_.CellRect(TextOffset{i}), IsInk), 0) << "cell " << i;
  }
}

TEST_F(TerminalPaintTest, SelectionAndASelectedLineBreakAreHighlighted) {
  view_.SetText("abc\r\ndef");
  view_.SetSelection(TextOffset{1}, 5);  // "bc", the line break, "d"
  const QImage image = Render();
  for (const std::size_t pos : {1, 2, 5}) {
    const QRect cell = view_.CellRect(TextOffset{pos});
    EXPECT_GT(Count(image, cell, IsHighlight), 0) << "position " << pos;
    EXPECT_GT(Count(image, cell, IsHighlightedInk), 0) << "position " << pos;
    EXPECT_EQ(Count(image, cell, IsInk), 0) << "position " << pos;
  }
  const QRect line_break = view_.CellRect(TextOffset{3});
  EXPECT_EQ(Count(image, line_break, IsHighlight), line_break.width() * line_break.height());
  for (const std::size_t pos : {0, 6}) {
    const QRect cell = view_.CellRect(TextOffset{pos});
    EXPECT_EQ(Count(image, cell, IsHighlight), 0) << "position " << pos;
    EXPECT_GT(Count(image, cell, IsInk), 0) << "position " << pos;
  }
}

// The areas of the paint events a widget receives.
class PaintAreas : public QObject {
 public:
  explicit PaintAreas(QObject* watched) { watched->installEventFilter(this); }
  std::vector<QRect> areas;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) areas.push_back(static_cast<QPaintEvent*>(event)->rect());
    return false;
  }
};

struct StreamCase {
  const char* name;
  std::string piece;  // appended again and again, as bytes arrive
  int pieces_per_frame;
};

// Streams pieces in, letting a few refreshes paint between looks at the
// screen; each look compares what the screen holds with a whole repaint.
// (A whole repaint resets the view's record of its frames, so the frames
// between two looks are the ones under test.)
TEST_F(TerminalPaintTest, StreamedFramesShowWhatAWholeRepaintShows) {
  std::string long_word(150, 'w');  // longer than a row: broken at the row's end
  const StreamCase cases[] = {
      {"single characters with CR LF", "abcdefghijklmnopqrstuvwxyz0123456789 the end\r\n", 1},
      {"hex renderings of 64-byte packets", "4F 0A 31 ", 64},
      {"a word that outgrows its row", "xy " + long_word + " ", 4},
      {"lone CR and lone LF", "one\rtwo\nthree ", 2},
      {"tabs", "a\tbc\t\tdef\tg ", 3},
  };
  view_.setFocus();  // the caret is painted, and must not stay behind
  const QRect viewport = view_.viewport()->rect();
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    view_.Clear();
    PaintAreas paints(view_.viewport());
    QApplication::processEvents();
    std::size_t split = 0;
    for (int look = 0; look < 8; ++look) {
      for (int frame = 0; frame < 3; ++frame) {
        const std::size_t painted = paints.areas.size();
        for (int i = 0; i < c.pieces_per_frame; ++i) {
          // Cut at a moving point, as arrivals split a stream; the halves
          // swapped, so that no two rows look alike.
          split = (split + 7) % c.piece.size();
          view_.Append(std::string_view(c.piece).substr(split));
          view_.SetSelection(TextOffset{view_.Length()}, 0);
          view_.Append(std::string_view(c.piece).substr(0, split));
          view_.SetSelection(TextOffset{view_.Length()}, 0);
        }
        ASSERT_EVENTUALLY(paints.areas.size() > painted);
      }
      const QPoint at = view_.viewport()->mapTo(view_.window(), QPoint(0, 0));
      const QImage screen =
          view_.screen()
              ->grabWindow(view_.window()->winId(), at.x(), at.y(), viewport.width(), viewport.height())
              .toImage()
              .convertToFormat(QImage::Format_RGB32);
      const QImage whole = view_.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
      ASSERT_EQ(screen.size(), whole.size());
      ASSERT_TRUE(screen == whole) << "look " << look;
    }
    int partial = 0;
    for (const QRect& area : paints.areas) partial += area.height() < viewport.height();
    EXPECT_GT(partial, 0) << "every frame repainted the whole text area";
  }
}

// Bytes announced every few milliseconds, as a steady device's are: frames
// come while they stream, painted in the wake-ups the bytes bring, and the
// last bytes are painted without any further input.
TEST_F(TerminalPaintTest, TheLastBytesOfAStreamArePaintedWithoutFurtherInput) {
  view_.setFocus();
  PaintAreas paints(view_.viewport());
  QApplication::processEvents();
  const std::size_t before = paints.areas.size();
  int sent = 0;
  std::size_t painted_before_last = 0;
  QTimer device;
  QObject::connect(&device, &QTimer::timeout, [&] {
    view_.Append(sent < 60 ? "line " + std::to_string(sent) + "\r\n" : std::string("the end"));
    view_.SetSelection(TextOffset{view_.Length()}, 0);
    if (++sent > 60) {
      device.stop();
      painted_before_last = paints.areas.size();
    }
  });
  device.start(5);
  ASSERT_EVENTUALLY(!device.isActive());
  EXPECT_GT(painted_before_last, before + 1) << "no frames while the bytes streamed";
  ASSERT_EVENTUALLY(paints.areas.size() > painted_before_last);

  const QRect viewport = view_.viewport()->rect();
  const QPoint at = view_.viewport()->mapTo(view_.window(), QPoint(0, 0));
  auto screen = [&] {
    return view_.screen()
        ->grabWindow(view_.window()->winId(), at.x(), at.y(), viewport.width(), viewport.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  const QImage whole = view_.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(screen() == whole);
}

// One turn of the event loop as the running window takes it: the thread
// goes to sleep (here for 1 ms) and handles what woke it.
void OneTurn() {
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(1);
  QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents);
}

// A byte that comes after a quiet spell, as the echo of a typed key does, is
// painted before the thread sleeps again, not a frame's time later. A byte
// close behind it waits for the next frame: frames keep their pace.
TEST_F(TerminalPaintTest, AByteAfterAQuietSpellIsPaintedAtOnce) {
  view_.setFocus();
  PaintAreas paints(view_.viewport());
  QTest::qWait(200);
  std::size_t before = paints.areas.size();
  view_.Append("x");
  OneTurn();
  ASSERT_GT(paints.areas.size(), before) << "the lone byte waited for a frame's timer";

  QElapsedTimer clock;
  clock.start();
  before = paints.areas.size();
  view_.Append("y");
  OneTurn();
  if (clock.elapsed() < 20) {  // else the machine stalled, and a frame may have fallen due
    EXPECT_EQ(paints.areas.size(), before) << "a frame for every byte";
  }
  EXPECT_EVENTUALLY(paints.areas.size() > before);
}

TEST_F(TerminalPaintTest, ATabLeavesItsCellsBlankAndIsHighlightedWhole) {
  view_.Append("ab\tcd");
  const QRect tab = view_.CellRect(TextOffset{2});  // columns 2 to 8
  ASSERT_GT(tab.width(), 5 * view_.CellRect(TextOffset{3}).width());
  QImage image = Render();
  EXPECT_EQ(Count(image, tab, IsAnyInk), 0);
  for (const std::size_t pos : {0, 1, 3, 4}) {
    EXPECT_GT(Count(image, view_.CellRect(TextOffset{pos}), IsInk), 0) << "position " << pos;
  }

  view_.SetSelection(TextOffset{2}, 1);
  image = Render();
  EXPECT_EQ(Count(image, tab, IsHighlight), tab.width() * tab.height());
  for (const std::size_t pos : {1, 3}) {
    EXPECT_EQ(Count(image, view_.CellRect(TextOffset{pos}), IsHighlight), 0) << "position " << pos;
  }

  view_.SetSelection(TextOffset{1}, 3);  // "b", the tab, "c": one unbroken band
  image = Render();
  const QRect band = view_.CellRect(TextOffset{1}).united(view_.CellRect(TextOffset{3}));
  EXPECT_EQ(Count(image, band, [](const QColor& c) { return c == kBase; }), 0);
  EXPECT_GT(Count(image, view_.CellRect(TextOffset{3}), IsHighlightedInk), 0);
}

TEST_F(TerminalPaintTest, ScrollBarRepaintsWhenItsHandleMoves) {
  QScrollBar* bar = view_.verticalScrollBar();
  PaintCounter bar_paints(bar);
  ASSERT_EVENTUALLY(bar_paints.count > 0);  // first shown
  bar_paints.count = 0;
  std::string rows;
  for (int i = 0; i < 100'000; ++i) rows += "row\r\n";
  view_.Append(rows);
  const int last_top = 100'000 + 1 - view_.VisibleRowCount();
  EXPECT_EVENTUALLY_EQ(bar->maximum(), last_top);
  EXPECT_EQ(bar->value(), last_top);
  EXPECT_EQ(bar->pageStep(), view_.VisibleRowCount());
  EXPECT_EQ(bar->singleStep(), 1);
  EXPECT_EVENTUALLY(bar_paints.count > 0);  // the handle shrank to its least length

  // One more row among so many leaves the handle where it is.
  bar_paints.count = 0;
  view_.Append("one more\r\n");
  EXPECT_EVENTUALLY_EQ(bar->maximum(), last_top + 1);
  EXPECT_EQ(bar->value(), last_top + 1);
  QApplication::processEvents();
  EXPECT_EQ(bar_paints.count, 0);

  // Going to the top moves it.
  view_.setFocus();
  QTest::keyClick(&view_, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EVENTUALLY(bar_paints.count > 0);
}

// A slow line's rows, one a frame: the rows are painted a frame at a time,
// the scroll bar only at its own pace, and it ends at the end.
TEST_F(TerminalPaintTest, AStreamRedrawsTheScrollBarAtItsOwnPaceAndLeavesItAtTheEnd) {
  // A screenful and a little: the handle is long, and each row shrinks it.
  const int first = view_.VisibleRowCount() + 2;
  std::string rows;
  for (int i = 0; i < first; ++i) rows += "row\r\n";
  view_.Append(rows);
  QScrollBar* bar = view_.verticalScrollBar();
  EXPECT_EVENTUALLY_EQ(bar->maximum(), first + 1 - view_.VisibleRowCount());
  QTest::qWait(2 * kScrollBarIntervalMs);
  PaintCounter bar_paints(bar);
  PaintCounter frames(view_.viewport());
  QElapsedTimer clock;
  clock.start();
  int added = 0;
  while (clock.elapsed() < 1000) {
    view_.Append("row\r\n");
    view_.SetSelection(TextOffset{view_.Length()}, 0);
    ++added;
    QTest::qWait(kFrameIntervalMs);
  }
  EXPECT_GT(frames.count, added / 2);
  // Every row moves the handle; painted in every frame it would be about 25.
  std::printf("scroll bar painted %d times in %d frames\n", bar_paints.count, frames.count);
  EXPECT_LE(bar_paints.count, 1000 / kScrollBarIntervalMs + 2);
  const int last_top = first + added + 1 - view_.VisibleRowCount();
  EXPECT_EVENTUALLY_EQ(bar->maximum(), last_top);
  EXPECT_EQ(bar->value(), last_top);
}

}  // namespace
}  // namespace lunesk

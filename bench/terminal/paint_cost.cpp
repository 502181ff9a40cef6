/*
 * Measures the wall time of forced repaints and the CPU time of streamed frames on a view that the
 * caller has filled. All steps work on that same view, and the later ones append to it, so their
 * order decides which text each figure is for.
 */
#include "bench/terminal/paint_cost.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/ui/terminal/qt/terminal_view.h"
#include "tests/support/paint_counter.h"
#include "tests/support/process_figures.h"

namespace lunesk {
namespace {

constexpr int kRepaints = 200;
constexpr int kFrames = 200;

double CpuMs() { return CpuSeconds() * 1e3; }

std::string AllByteValues(int count) {
  std::string bytes;
  // The cast keeps the low eight bits, so the values run from 0 to 255 and start over: index 256
  // gives 0 again.
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>(i));
  return bytes;
}

// Milliseconds per synchronous repaint of `widget`.
double RepaintMs(QWidget* widget) {
  // Work still queued from a changed selection or appended text is done here, before the clock
  // starts.
  QApplication::processEvents();
  QElapsedTimer timer;
  timer.start();
  // repaint() paints at once; update() would let Qt merge the calls into fewer paints and spoil
  // the division.
  for (int i = 0; i < kRepaints; ++i) widget->repaint();
  return timer.nsecsElapsed() / 1e6 / kRepaints;
}

// Appends a row at a time and lets each refresh paint, as while data streams
// in; the wait for the refresh timer costs no CPU time.
void PrintStreamingFrames(TerminalView& view, std::string_view row_piece) {
  PaintCounter text_paints(view.viewport());
  PaintCounter bar_paints(view.verticalScrollBar());
  QApplication::processEvents();
  // Paints left over from earlier steps were delivered just above and must not count as streamed
  // frames.
  text_paints.count = bar_paints.count = 0;
  const double cpu_start = CpuMs();
  int frames = 0;
  for (; frames < kFrames; ++frames) {
    const int before = text_paints.count;
    view.Append(row_piece);
    QTimer wake;  // so that a frame that never paints cannot hang the loop
    wake.start(1000);
    const QDeadlineTimer deadline(1000);
    while (text_paints.count == before && !deadline.hasExpired()) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
  }
  std::printf(
      "  streamed frame (a row appended, refresh, paint): %.2f ms CPU;"
      " scroll bar painted in %d of %d frames\n",
      (CpuMs() - cpu_start) / frames, bar_paints.count, frames);
}

}  // namespace

void PrintPaintCost(TerminalView& view, std::string_view row_piece) {
  std::printf("  repaint of the text area (%d x %d cells): %.3f ms\n", view.ColumnCount(), view.VisibleRowCount(),
              RepaintMs(view.viewport()));
  const std::size_t end = view.Length();
  // For 80 columns and 25 rows this is 1000 characters. The text must be at least that long, or
  // the unsigned subtraction below wraps around.
  const std::size_t half_screen = static_cast<std::size_t>(view.ColumnCount()) * view.VisibleRowCount() / 2;
  view.SetSelection(TextOffset{end - half_screen}, half_screen);
  std::printf("  the same with about half of it selected: %.3f ms\n", RepaintMs(view.viewport()));
  // An empty selection replaces the half screen, which would otherwise still be there in the later
  // figures.
  view.SetSelection(TextOffset{end}, 0);
  std::printf("  repaint of the scroll bar: %.3f ms\n", RepaintMs(view.verticalScrollBar()));
  PrintStreamingFrames(view, row_piece);
  view.Append(AllByteValues(view.ColumnCount() * view.VisibleRowCount()));
  std::printf("  repaint of a screen of all byte values, control codes among them: %.3f ms\n",
              RepaintMs(view.viewport()));
}

}  // namespace lunesk

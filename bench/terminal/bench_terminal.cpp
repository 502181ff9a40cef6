// Throughput, resize cost, memory and repaint cost of the terminal view
// with 100 MB of text, in the shapes a session produces: one endless HEX line
// of "41 " groups, 80-column text lines, and nothing but line breaks (the
// costliest for the line and row indexes); then the cost of saving 1 GB of
// text lines. Each runs in a child process so that its peak memory is its own.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/terminal/paint_cost.h"
#include "bench/terminal/save_cost.h"
#include "platform/ui/terminal/qt/terminal_view.h"
#include "tests/support/in_child.h"
#include "tests/support/process_figures.h"

namespace lunesk {

namespace {

constexpr std::size_t kTotal = 100'000'000;
constexpr std::size_t kBlock = 1'000'000;     // the event loop runs after each
constexpr std::size_t kSegment = 10'000'000;  // a rate is printed for each

std::string TextLine() {
  const std::string words = "The quick brown fox jumps over the lazy dog; 0123456789 pack my box with jugs.";
  std::string line = words;
  while (line.size() < 79) line += ' ' + words;
  line.resize(79);
  return line + "\r\n";
}

// As many pieces as fit in one row.
std::string RowOf(const std::string& piece, int columns) {
  std::string row = piece;
  while (row.size() + piece.size() <= static_cast<std::size_t>(columns)) row += piece;
  return row;
}

void RunShape(const char* name, const std::string& piece) {
  int argc = 1;
  char arg0[] = "bench_terminal";
  char* argv[] = {arg0, nullptr};
  QApplication app(argc, argv);
  TerminalView view;
  QFont font(QStringLiteral("Monospace"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(11);
  view.setFont(font);
  view.resize(412, 415);
  view.show();
  QApplication::processEvents();
  const long base_kib = PeakKiB();

  std::printf("%s: %zu-byte pieces, %zu columns x %d rows visible\n", name, piece.size(),
              static_cast<std::size_t>(view.ColumnCount()), view.VisibleRowCount());
  QElapsedTimer total;
  total.start();
  QElapsedTimer segment;
  segment.start();
  std::size_t appended = 0;
  std::size_t in_segment = 0;
  double segment_cpu = CpuSeconds();
  const double total_cpu = segment_cpu;
  double first_rate = 0, last_rate = 0;
  while (appended < kTotal) {
    std::size_t in_block = 0;
    while (in_block < kBlock) {
      view.Append(piece);
      in_block += piece.size();
    }
    appended += in_block;
    in_segment += in_block;
    QApplication::processEvents();
    if (in_segment >= kSegment || appended >= kTotal) {
      last_rate = in_segment / (segment.nsecsElapsed() / 1e9) / 1e6;
      if (first_rate == 0) first_rate = last_rate;
      const double cpu = CpuSeconds();
      std::printf("  up to %3zu MB: %7.1f M chars/s (%.1f per CPU second)\n", appended / 1'000'000, last_rate,
                  in_segment / (cpu - segment_cpu) / 1e6);
      segment_cpu = cpu;
      in_segment = 0;
      segment.restart();
    }
  }
  const double all_seconds = total.nsecsElapsed() / 1e9;
  std::printf("  overall: %.1f M chars/s (%.1f per CPU second); last 10 MB at %.0f %% of the first\n",
              appended / all_seconds / 1e6, appended / (CpuSeconds() - total_cpu) / 1e6,
              100.0 * last_rate / first_rate);

  QElapsedTimer resize;
  resize.start();
  view.resize(700, 415);
  view.viewport()->repaint();
  const double resize_ms = resize.nsecsElapsed() / 1e6;
  std::printf("  resize and repaint with %zu MB stored: %.1f ms (%llu rows at %d columns)\n", view.Length() / 1'000'000,
              resize_ms, static_cast<unsigned long long>(view.CountRows()), view.ColumnCount());

  const long peak_kib = PeakKiB();
  std::printf("  peak memory over base: %.1f MB, %.2f bytes per stored character\n", (peak_kib - base_kib) / 1024.0,
              (peak_kib - base_kib) * 1024.0 / view.Length());
  std::printf("  store (text, line index, row checkpoints): %.1f MB, %.3f bytes per stored character\n",
              view.StoreBytes() / 1e6, static_cast<double>(view.StoreBytes()) / view.Length());

  PrintPaintCost(view, RowOf(piece, view.ColumnCount()));
}

void RunInChild(const char* name, const std::string& piece) {
  InChild([&] {
    RunShape(name, piece);
    return 0;
  });
}

}  // namespace

}  // namespace lunesk

int main() {
  using namespace lunesk;
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  RunInChild("HEX line", "41 ");
  RunInChild("text lines", TextLine());
  RunInChild("line breaks", std::string(64, '\n'));
  PrintSaveCostInChild(TextLine(), 1'000'000'000);
  return 0;
}

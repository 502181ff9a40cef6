/*
 * Fills a view with text, then takes wall time, CPU time and memory around a single call that
 * writes it to a scratch file. The memory figures depend on the order: fill, read the resident
 * size, reset the peak, save, read the peak.
 */
#include "bench/terminal/save_cost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <string>

#include "platform/ui/terminal/qt/terminal_save.h"
#include "platform/ui/terminal/qt/terminal_view.h"
#include "tests/support/in_child.h"
#include "tests/support/process_figures.h"
#include "tests/support/scratch_dir.h"

namespace lunesk {
namespace {

// Appends whole blocks, then part of one to land on the total: an 81-byte piece makes blocks of
// 1,000,026 bytes, so 1 GB takes 999 of them and 974,026 bytes more. An empty piece would never
// fill the first block.
void Fill(TerminalView& view, const std::string& piece, std::size_t total) {
  std::string block;
  while (block.size() < 1'000'000) block += piece;
  while (view.Length() + block.size() <= total) view.Append(block);
  view.Append(block.substr(0, total - view.Length()));
  QApplication::processEvents();
}

void RunSave(const std::string& piece, std::size_t total) {
  int argc = 1;
  char arg0[] = "bench_terminal";
  char* argv[] = {arg0, nullptr};
  QApplication app(argc, argv);
  TerminalView view;
  Fill(view, piece, total);
  const ScratchDir folder("save-bench");
  const QString path = QString::fromStdString(folder.Path("terminal.txt"));

  // Read once the text is stored, so that the difference printed below leaves the text itself out.
  const long rss_before = StatusKiB("VmRSS");
  const bool peak_reset = ResetPeak();  // so that the peak after the save is the save's own
  QElapsedTimer wall;
  wall.start();
  const double cpu = CpuSeconds();
  WriteTerminalText(view, path);
  const double seconds = wall.nsecsElapsed() / 1e9;
  const double cpu_seconds = CpuSeconds() - cpu;
  const long peak_after = StatusKiB("VmHWM");

  std::printf("save: %zu MB of text to a file on %s\n", view.Length() / 1'000'000, folder.Path().c_str());
  std::printf("  %.2f s (%.0f MB/s), %.2f CPU s; file holds %lld bytes\n", seconds, view.Length() / seconds / 1e6,
              cpu_seconds, static_cast<long long>(QFileInfo(path).size()));
  // Without a reset the peak may date from the filling, so no growth is worked out from it.
  if (peak_reset) {
    std::printf("  resident before %.1f MB, peak during the save %.1f MB: %+.1f MB\n", rss_before / 1024.0,
                peak_after / 1024.0, (peak_after - rss_before) / 1024.0);
  } else {
    std::printf("  peak memory could not be reset; peak %.1f MB\n", peak_after / 1024.0);
  }
}

}  // namespace

void PrintSaveCostInChild(const std::string& piece, std::size_t total) {
  InChild([&] {
    RunSave(piece, total);
    return 0;
  });
}

}  // namespace lunesk

// The GUI thread's share of a flood without the port: every byte of the
// stream through writechar, in the pieces the event thread hands over,
// with the event loop run between pieces long enough for the refresh that
// a piece brings to paint. Under callgrind, collect only RenderPieces for
// instruction counts per MB; alone it prints the CPU time per MB.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "bench/receive/stream_source.h"
#include "platform/ui/application.h"
#include "settings/settings_file.h"
#include "tests/support/scratch_config_home.h"

namespace lunesk {

namespace {

// What the event thread hands over per announcement in a flood.
constexpr std::size_t kPiece = std::size_t{256} * 1024;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void RunEventLoopFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Kept out of line so that callgrind can collect it alone.
__attribute__((noinline)) void RenderPieces(TForm1& form, std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
    for (unsigned char b : bytes.substr(at, kPiece)) form.writechar(b);
    RunEventLoopFor(50);  // past the refresh interval: every piece is painted
  }
}

void Measure(TForm1& form, const char* name, Shape shape, std::size_t total) {
  const std::string bytes = StreamBytes(shape, total);
  form.Chbx2->SetChecked(shape == Shape::Hex);
  form.Chbx2->SetChecked(shape != Shape::Hex);  // each run starts empty
  form.Chbx2->SetChecked(shape == Shape::Hex);
  RunEventLoopFor(100);
  const double cpu = ThreadCpuSeconds();
  RenderPieces(form, bytes);
  const double cpu_per_mb = (ThreadCpuSeconds() - cpu) / (static_cast<double>(total) / 1e6);
  const bool shown = form.Memo1->Text() == ExpectedDisplay(shape, bytes);
  std::printf("%-28s %.4f GUI-thread CPU s per MB%s\n", name, cpu_per_mb, shown ? "" : " (NOT every byte shown)");
}

}  // namespace

}  // namespace lunesk

// bench_render_cost [MB per shape]
int main(int argc, char** argv) {
  using namespace lunesk;
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::size_t total = (argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10) * 1'000'000;
  ScratchConfigHome scratch;
  std::filesystem::current_path(scratch.Path());
  TApplication application(argc, argv);
  application.SetTitle("Lunesk");
  auto* form = new TForm1;
  form->Show();
  // The settings load at the first activation, which sets HEX mode.
  for (int i = 0; i < 100 && !SettingsLoaded; ++i) RunEventLoopFor(50);
  Measure(*form, "HEX on", Shape::Hex, total);
  Measure(*form, "HEX off, 80-character lines", Shape::TextLines, total);
  Measure(*form, "HEX off, no line breaks", Shape::TextUnbroken, total);
  delete form;
  return 0;
}

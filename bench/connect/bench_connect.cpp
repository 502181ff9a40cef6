// The main window ticking and unticking "Connected" on a pseudo-terminal
// port, as a user clicks it, 1,000 times unless told otherwise: every 100
// cycles the heap in use, the resident size, the threads and the open
// descriptors, and at the end how much the heap grew per cycle once the
// first 100 had warmed up the window's caches. A cycle takes a little over
// the 300 ms pause of a close, so 1,000 take about six minutes.
//   build/bench/connect/bench_connect [cycles]
// Headless unless a display is there to show the window on.
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/main_window.h"
#include "platform/ui/application.h"
#include "tests/support/eventually.h"
#include "tests/support/message_recorder.h"
#include "tests/support/process_figures.h"
#include "tests/support/pty_port.h"
#include "tests/support/scratch_config_home.h"

namespace lunesk {

namespace {

constexpr int kWarmUp = 100;  // cycles before the growth is counted; also the printing step

// The table's rows: every kWarmUp cycles and after the last, the figures and
// the heap's growth per cycle since the row before.
class Table {
 public:
  explicit Table(long heap) : start_heap_(heap), warm_heap_(heap), row_heap_(heap) {
    std::printf(" cycle  heap in use   resident  threads  descriptors   heap growth\n");
    std::printf("              (KiB)      (KiB)                        per cycle (B)\n");
    Row(0, heap);
  }

  void After(int cycle, int cycles) {
    if (cycle % kWarmUp != 0 && cycle != cycles) return;
    const long heap = HeapInUse();
    if (cycle == std::min(kWarmUp, cycles)) warm_heap_ = heap;
    Row(cycle, heap);
  }

  void Summary(int cycles, double ms_per_cycle) const {
    std::printf("%.0f ms per cycle\n", ms_per_cycle);
    std::printf("heap: %+ld bytes over the first %d cycles", warm_heap_ - start_heap_, std::min(kWarmUp, cycles));
    if (cycles > kWarmUp)
      std::printf(", then %+.0f bytes per cycle over %d more",
                  static_cast<double>(row_heap_ - warm_heap_) / (cycles - kWarmUp), cycles - kWarmUp);
    std::printf("\n");
  }

 private:
  void Row(int cycle, long heap) {
    std::printf("%6d %12ld %10ld %8d %12d", cycle, heap / 1024, StatusKiB("VmRSS"), ThreadCount(),
                OpenDescriptorCount());
    if (cycle > row_cycle_) std::printf(" %+12.0f", static_cast<double>(heap - row_heap_) / (cycle - row_cycle_));
    std::printf("\n");
    std::fflush(stdout);
    row_heap_ = heap;
    row_cycle_ = cycle;
  }

  long start_heap_, warm_heap_, row_heap_;
  int row_cycle_ = 0;
};

// Ticks and unticks the box `cycles` times with the mouse; false as soon as
// a tick leaves the port closed or a message box comes up.
bool Cycle(TForm1& form, const MessageRecorder& messages, int cycles) {
  Table table(HeapInUse());
  QElapsedTimer clock;
  clock.start();
  for (int i = 1; i <= cycles; ++i) {
    QTest::mouseClick(form.chbx3->Widget(), Qt::LeftButton);
    if (!form.VaComm1->Active()) {
      std::printf("cycle %d: the port did not open\n", i);
      return false;
    }
    QTest::mouseClick(form.chbx3->Widget(), Qt::LeftButton);
    TurnEventLoop();
    if (!messages.Messages().empty()) {
      std::printf("cycle %d: a message box: %s\n", i, messages.Messages().back().text.c_str());
      return false;
    }
    table.After(i, cycles);
  }
  table.Summary(cycles, static_cast<double>(clock.elapsed()) / cycles);
  return true;
}

int Run(int cycles) {
  ScratchConfigHome home;
  PtyPort port;
  home.LinkCom(1, home.Path() + "/no-device");
  home.LinkCom(2, port.SlavePath());
  std::filesystem::current_path(home.Path());  // the settings file of the run, not the user's
  int argc = 1;
  char arg0[] = "bench_connect";
  char* argv[] = {arg0, nullptr};
  TApplication application(argc, argv);
  application.SetTitle("Lunesk");
  MessageRecorder messages;
  auto* form = new TForm1;
  form->Show();
  form->Widget()->activateWindow();
  if (!QTest::qWaitForWindowExposed(form->Widget()) || !QTest::qWaitForWindowActive(form->Widget())) {
    std::printf("The window never came up\n");
    delete form;
    return 1;
  }
  form->cb1->SetItemIndex(1);  // COM2
  std::printf("Ticking and unticking \"Connected\" on %s, %d times\n", port.SlavePath().c_str(), cycles);
  const bool done = Cycle(*form, messages, cycles);
  delete form;
  return done ? 0 : 1;
}

}  // namespace

}  // namespace lunesk

// bench_connect [cycles]
int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const int cycles = argc > 1 ? std::atoi(argv[1]) : 1000;
  return lunesk::Run(cycles > 0 ? cycles : 1000);
}

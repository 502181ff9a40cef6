#include "bench/receive/receive_run.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "app/main_window.h"
#include "bench/receive/delivery_latency.h"
#include "bench/receive/frame_watch.h"
#include "bench/receive/latency_probe.h"
#include "bench/receive/run_report.h"
#include "bench/receive/x_server.h"
#include "platform/sys/frame_time.h"
#include "platform/ui/application.h"
#include "settings/settings_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/process_figures.h"
#include "tests/support/scratch_config_home.h"

namespace lunesk {

namespace {

// Runs the event loop until `done` holds or `stalled` says to give up. Both
// are checked only twice a second, so that the check itself costs the
// window next to nothing; `quit` ends the wait at once.
void RunUntil(const std::function<bool()>& done, const std::function<bool()>& stalled,
              std::function<void()>* quit = nullptr) {
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (done() || stalled()) loop.quit();
  });
  check.start(500);
  if (quit) *quit = [&loop] { loop.quit(); };
  if (!done()) loop.exec();
  if (quit) *quit = nullptr;
}

// The main window, shown, with "COM2" leading to the device end of `pair`;
// the working directory is the scratch folder of the port links.
class BenchWindow {
 public:
  BenchWindow() : application_(argc_, argv_) {
    links_.LinkCom(1, links_.Path() + "/no-device");
    links_.LinkCom(2, pair.SlavePath());
    std::filesystem::current_path(links_.Path());
    application_.SetTitle("Lunesk");
    form = new TForm1;
    form->Show();
    QElapsedTimer startup;
    startup.start();
    RunUntil([] { return SettingsLoaded; }, [&] { return startup.elapsed() > 5000; });
  }
  ~BenchWindow() {
    form->chbx3->SetChecked(false);
    delete form;
  }

  // As the user does it: COM2 picked from the list, HEX set, "Connected" ticked.
  bool Connect(bool hex) {
    auto* ports = static_cast<QComboBox*>(form->cb1->Widget());
    ports->setCurrentIndex(1);
    emit ports->activated(1);
    form->Chbx2->SetChecked(hex);
    form->chbx3->SetChecked(true);
    return form->VaComm1->Active();
  }

  PtyPort pair;
  MessageRecorder messages;
  TForm1* form = nullptr;

 private:
  ScratchConfigHome links_;
  int argc_ = 1;
  char arg0_[14] = "bench_receive";
  char* argv_[2] = {arg0_, nullptr};
  TApplication application_;
};

// CPU seconds of the GUI thread (this process's first thread) so far: the
// rest of the process's time is its serial threads'.
double GuiThreadCpuSeconds() {
  std::ifstream schedstat("/proc/self/task/" + std::to_string(getpid()) + "/schedstat");
  double ns = -1e9;
  schedstat >> ns;
  return ns / 1e9;
}

struct Measured {
  std::size_t events = 0;  // OnRxChar raised
  double seconds = 0;
  double cpu_seconds = 0;
  double gui_cpu_seconds = 0;
  double x_cpu_seconds = -1;  // negative: no X server to count
  bool complete = false;
  std::map<long, ThreadSwitches> switches_before;
  std::map<long, ThreadSwitches> switches_after;
};

double XServerCpu(std::optional<pid_t> server) { return server ? ProcessCpuSecondsOf(*server) : -1; }

// Streams the bytes into the connected window and waits until all are shown
// or nothing more arrives for 10 s. Every receive event notes how much of
// the stream the store then holds, and every paint of the terminal area how
// much of it the screen then shows.
Measured Stream(const RunPlan& run, TForm1* form, const PtyPort& pair, const std::string& bytes,
                std::size_t shown_length, WriteLog& writes, DeliveryLatency& delivery, DeliveryLatency& screen) {
  const std::size_t chars_per_byte = shown_length / bytes.size();
  std::size_t painted_length = 0;
  const FrameWatch frames(form->Memo1->Widget(), [&] {
    painted_length = form->Memo1->GetTextLen();
    screen.Stored(MonotonicNs(), painted_length / chars_per_byte);
  });
  const std::optional<pid_t> x_server = FindXServer();
  std::function<void()> quit;
  Measured m;
  const TVaCommRxCharEvent handler = form->VaComm1->OnRxChar;
  form->VaComm1->OnRxChar = [&](TObject* sender, int count) {
    ++m.events;
    handler(sender, count);
    const std::size_t length = form->Memo1->GetTextLen();
    delivery.Stored(MonotonicNs(), length / chars_per_byte);
    if (length >= shown_length && quit) quit();
  };
  QElapsedTimer since_progress;
  std::size_t last_length = 0;
  m.switches_before = VoluntarySwitchesByThread();
  const double cpu_start = CpuSeconds();
  const double gui_start = GuiThreadCpuSeconds();
  const double x_start = XServerCpu(x_server);
  const std::int64_t wall_start = MonotonicNs();
  since_progress.start();
  const pid_t writer = StartWriter(pair.Master(), bytes, run.pace, &writes);
  RunUntil([&] { return form->Memo1->GetTextLen() >= shown_length; },
           [&] {
             const std::size_t length = form->Memo1->GetTextLen();
             if (length != last_length) since_progress.restart();
             last_length = length;
             return since_progress.elapsed() > 10'000;
           },
           &quit);
  m.seconds = (MonotonicNs() - wall_start) / 1e9;
  m.cpu_seconds = CpuSeconds() - cpu_start;
  m.gui_cpu_seconds = GuiThreadCpuSeconds() - gui_start;
  if (x_server) m.x_cpu_seconds = XServerCpu(x_server) - x_start;
  m.switches_after = VoluntarySwitchesByThread();
  // The frame that shows the last bytes comes after them, and before the
  // wait for the writer to end holds the GUI thread.
  QElapsedTimer settle;
  settle.start();
  RunUntil([&] { return painted_length >= shown_length; }, [&] { return settle.elapsed() > 2000; });
  m.complete = WriterSucceeded(writer) && form->Memo1->GetTextLen() == shown_length;
  form->VaComm1->OnRxChar = handler;
  return m;
}

void PrintDrain(const RunPlan& run, const Measured& m, double raw_rate, const LoopLatency& loop) {
  const double mb = run.total / 1e6;
  std::printf(
      "  %-34s %7.1f MB/s shown (raw pair %6.1f MB/s, %3.0f %%), event loop latency p50 %.2f ms p99 %.2f ms "
      "max %.1f ms, %.3f CPU s/MB (GUI thread %.3f), X server %s of one core\n",
      run.name, mb / m.seconds, raw_rate / 1e6, 100 * (run.total / m.seconds) / raw_rate, loop.PercentileMs(0.5),
      loop.PercentileMs(0.99), loop.MaxMs(), m.cpu_seconds / mb, m.gui_cpu_seconds / mb,
      Share(m.x_cpu_seconds, m.seconds).c_str());
}

void PrintPaced(const RunPlan& run, const Measured& m, const DeliveryLatency& delivery, const DeliveryLatency& screen,
                bool on_screen) {
  std::printf(
      "  %-34s window %s of one core (GUI thread %s), X server %s; byte to store p50 %.2f ms p99 %.2f ms "
      "max %.1f ms\n",
      run.name, Share(m.cpu_seconds, m.seconds).c_str(), Share(m.gui_cpu_seconds, m.seconds).c_str(),
      Share(m.x_cpu_seconds, m.seconds).c_str(), delivery.PercentileMs(0.5), delivery.PercentileMs(0.99),
      delivery.MaxMs());
  if (on_screen) {
    std::printf("  %-34s byte to screen p50 %.2f ms p99 %.2f ms max %.1f ms\n", "", screen.PercentileMs(0.5),
                screen.PercentileMs(0.99), screen.MaxMs());
  } else {
    std::printf("  %-34s byte to screen n/a: the last bytes were never painted\n", "");
  }
}

void PrintEvents(const RunPlan& run, const Measured& m) {
  std::printf("  %-34s %.0f receive events/s, %.0f bytes each\n", "", m.events / m.seconds,
              m.events ? static_cast<double>(run.total) / m.events : 0.0);
}

// How often each thread slept and was woken during the stream, a second and
// per receive event: the GUI thread, the serial threads, then the rest by
// name. On a steady feed waking, not handling, is most of what the window
// costs.
void PrintWakeUps(const Measured& m) {
  std::map<std::string, long> by_name;
  for (const auto& [tid, after] : m.switches_after) {
    const auto before = m.switches_before.find(tid);
    const long woke = after.voluntary - (before == m.switches_before.end() ? 0 : before->second.voluntary);
    by_name[tid == getpid() ? "GUI" : after.name] += woke;
  }
  std::string text;
  auto add = [&](const std::string& name, long woke) {
    char part[96];
    std::snprintf(part, sizeof part, "%s%s %.0f/s (%.2f/event)", text.empty() ? "" : ", ", name.c_str(),
                  woke / m.seconds, m.events ? static_cast<double>(woke) / m.events : 0.0);
    text += part;
  };
  for (const char* first : {"GUI", "serial events", "serial writer"}) {
    add(first, by_name[first]);
    by_name.erase(first);
  }
  for (const auto& [name, woke] : by_name)
    if (woke > 0) add(name, woke);
  std::printf("  %-34s wake-ups: %s\n", "", text.c_str());
}

// Voluntary context switches of this process's threads, but `except`.
long VoluntarySwitches(long except) {
  long total = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    if (task.path().filename().string() == std::to_string(except)) continue;
    std::ifstream status(task.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stol(line.substr(24));
    }
  }
  return total;
}

// Connects the window to a line on which nothing arrives; false, and said,
// when the port did not open.
bool ConnectQuiet(BenchWindow& window) {
  MakeRaw(window.pair);
  if (window.Connect(false)) return true;
  std::printf("  the port did not open\n");
  return false;
}

}  // namespace

int RunReceive(const RunPlan& run) {
  const std::string bytes = StreamBytes(run.shape, run.total);
  const std::string expected = ExpectedDisplay(run.shape, bytes);
  const bool flood = run.pace.chunk == 0;
  BenchWindow window;
  MakeRaw(window.pair);
  const double raw_rate = flood ? RawRate(window.pair, bytes) : 0;
  if (!window.Connect(run.shape == Shape::Hex)) {
    std::printf("  %s: the port did not open\n", run.name);
    return 1;
  }
  const long base_kib = PeakKiB();

  WriteLog writes(flood ? 1 : run.total / run.pace.chunk + 1);
  DeliveryLatency delivery;
  DeliveryLatency screen;  // the same pairing, with the paints for arrivals
  LoopLatency loop;
  if (flood) loop.Start();
  const Measured m = Stream(run, window.form, window.pair, bytes, expected.size(), writes, delivery, screen);
  loop.Stop();
  const long peak_kib = PeakKiB();  // before the check below copies the whole text
  const bool in_order = m.complete && window.form->Memo1->Text() == expected && delivery.Match(writes);

  if (flood) {
    PrintDrain(run, m, raw_rate, loop);
  } else {
    PrintPaced(run, m, delivery, screen, screen.Match(writes));
    PrintWriter(run.pace, writes);
  }
  PrintEvents(run, m);
  if (!flood) PrintWakeUps(m);
  if (flood) {
    std::printf("  %-34s peak memory %.0f MiB (%.0f MiB before the stream, %.2f bytes per shown character)\n", "",
                peak_kib / 1024.0, base_kib / 1024.0, (peak_kib - base_kib) * 1024.0 / expected.size());
  }
  if (!in_order) std::printf("  %-34s NOT every byte shown in order\n", "");
  for (const std::string& text : window.messages.Texts()) std::printf("  message: %s\n", text.c_str());
  return in_order && window.messages.Texts().empty() ? 0 : 1;
}

int RunIdle(int seconds) {
  BenchWindow window;
  if (!ConnectQuiet(window)) return 1;
  // A thread of its own counts, so that the GUI thread has nothing to wake
  // for; it leaves itself out of the count.
  long switches = 0;
  QEventLoop loop;
  std::thread counter([&] {
    const long self = syscall(SYS_gettid);
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the window settles
    const long before = VoluntarySwitches(self);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    switches = VoluntarySwitches(self) - before;
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  counter.join();
  std::printf("  connected and idle for %d s: %ld voluntary context switches of the window's threads\n", seconds,
              switches);
  return 0;
}

int RunTickFloor(int seconds) {
  BenchWindow window;
  if (!ConnectQuiet(window)) return 1;
  RunUntil([] { return false; },
           [start = std::chrono::steady_clock::now()] {
             return std::chrono::steady_clock::now() - start > std::chrono::seconds(1);  // the window settles
           });
  const auto tick_ms = std::chrono::duration_cast<std::chrono::milliseconds>(kFrameTime);
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.start(tick_ms);
  const double cpu_start = CpuSeconds();
  const double gui_start = GuiThreadCpuSeconds();
  auto gui_switches = [] { return VoluntarySwitchesByThread()[getpid()].voluntary; };
  const long switches_start = gui_switches();
  QElapsedTimer wall;
  wall.start();
  QEventLoop loop;
  QTimer::singleShot(std::chrono::seconds(seconds), &loop, &QEventLoop::quit);
  loop.exec();
  const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
  std::printf(
      "  woken every %lld ms with nothing to read or show, %d s: window %.1f %% of one core "
      "(GUI thread %.1f %%), %.0f GUI wake-ups/s\n",
      static_cast<long long>(tick_ms.count()), seconds, 100 * (CpuSeconds() - cpu_start) / elapsed,
      100 * (GuiThreadCpuSeconds() - gui_start) / elapsed,
      static_cast<double>(gui_switches() - switches_start) / elapsed);
  return 0;
}

}  // namespace lunesk

#include "bench/receive/receive_run.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/main_window.h"
#include "bench/receive/latency_probe.h"
#include "bench/support/process_figures.h"
#include "platform/ui/application.h"
#include "settings/settings_file.h"
#include "tests/support/message_recorder.h"

namespace {

// Runs the event loop until `done` holds or `stalled` says to give up.
void RunUntil(const std::function<bool()>& done, const std::function<bool()>& stalled) {
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (done() || stalled()) loop.quit();
  });
  check.start(10);
  loop.exec();
}

// As the user does it: COM2 picked from the list, HEX set, "Connected" ticked.
bool Connect(TForm1* form, bool hex) {
  auto* ports = static_cast<QComboBox*>(form->cb1->Widget());
  ports->setCurrentIndex(1);
  emit ports->activated(1);
  form->Chbx2->SetChecked(hex);
  form->chbx3->SetChecked(true);
  return form->VaComm1->Active();
}

struct Measured {
  std::size_t events = 0;  // OnRxChar raised
  double seconds = 0;
  double cpu_seconds = 0;
  bool complete = false;
};

// Streams the bytes into the connected window and waits until all are shown
// or nothing more arrives for 10 s.
Measured Stream(const RunPlan& run, TForm1* form, const PtyPair& pair, const std::string& bytes,
                std::size_t shown_length) {
  QElapsedTimer wall;
  QElapsedTimer since_progress;
  std::size_t last_length = 0;
  Measured m;
  const TVaCommRxCharEvent handler = form->VaComm1->OnRxChar;
  form->VaComm1->OnRxChar = [&m, handler](TObject* sender, int count) {
    ++m.events;
    handler(sender, count);
  };
  const double cpu_start = CpuSeconds();
  wall.start();
  since_progress.start();
  const pid_t writer = StartWriter(pair.master, bytes, run.bytes_per_second);
  RunUntil([&] { return form->Memo1->GetTextLen() >= shown_length; },
           [&] {
             const std::size_t length = form->Memo1->GetTextLen();
             if (length != last_length) since_progress.restart();
             last_length = length;
             return since_progress.elapsed() > 10'000;
           });
  m.seconds = wall.nsecsElapsed() / 1e9;
  m.cpu_seconds = CpuSeconds() - cpu_start;
  m.complete = WriterSucceeded(writer) && form->Memo1->GetTextLen() == shown_length;
  return m;
}

void PrintDrain(const RunPlan& run, const Measured& m, double raw_rate, const LatencyProbe& probe) {
  const double mb = run.total / 1e6;
  std::printf("  %-28s %7.1f MB/s shown (raw pair %6.1f MB/s, %3.0f %%), latency p50 %.2f ms p99 %.2f ms max %.1f ms, "
              "%.3f CPU s/MB\n",
              run.name, mb / m.seconds, raw_rate / 1e6, 100 * (run.total / m.seconds) / raw_rate,
              probe.PercentileMs(0.5), probe.PercentileMs(0.99), probe.MaxMs(), m.cpu_seconds / mb);
}

void PrintEvents(const RunPlan& run, const Measured& m) {
  std::printf("  %-28s %.0f receive events/s, %.0f bytes each\n", "", m.events / m.seconds,
              m.events ? static_cast<double>(run.total) / m.events : 0.0);
}

void PrintPaced(const RunPlan& run, const Measured& m) {
  std::printf("  %-28s %4.1f %% of one core (%.2f CPU s over %.1f s)\n", run.name, 100 * m.cpu_seconds / m.seconds,
              m.cpu_seconds, m.seconds);
}

}  // namespace

int RunReceive(const RunPlan& run) {
  const std::string bytes = StreamBytes(run.shape, run.total);
  const std::string expected = ExpectedDisplay(run.shape, bytes);
  PtyPair pair;
  MakeRaw(pair);
  const double raw_rate = run.bytes_per_second == 0 ? RawRate(pair, bytes) : 0;

  PortLinks links;  // the port links; its folder is the working directory too
  links.Link(1, links.ConfigHome() + "/no-device");
  links.Link(2, pair.slavePath);
  std::filesystem::current_path(links.ConfigHome());

  int argc = 1;
  char arg0[] = "bench_receive";
  char* argv[] = {arg0, nullptr};
  TApplication application(argc, argv);
  application.SetTitle("Lunesk");
  MessageRecorder messages;
  auto* form = new TForm1;
  form->Show();
  QElapsedTimer startup;
  startup.start();
  RunUntil([] { return SettingsLoaded; }, [&] { return startup.elapsed() > 5000; });
  if (!Connect(form, run.shape == Shape::Hex)) {
    std::printf("  %s: the port did not open\n", run.name);
    return 1;
  }
  const long base_kib = PeakKiB();

  LatencyProbe probe;
  if (run.bytes_per_second == 0) probe.Start();
  const Measured m = Stream(run, form, pair, bytes, expected.size());
  probe.Stop();
  const long peak_kib = PeakKiB();  // before the check below copies the whole text
  const bool in_order = m.complete && form->Memo1->Text() == expected;

  if (run.bytes_per_second == 0)
    PrintDrain(run, m, raw_rate, probe);
  else
    PrintPaced(run, m);
  PrintEvents(run, m);
  std::printf("  %-28s peak memory %.0f MiB (%.0f MiB before the stream, %.2f bytes per shown character)%s\n", "",
              peak_kib / 1024.0, base_kib / 1024.0, (peak_kib - base_kib) * 1024.0 / expected.size(),
              in_order ? "" : "; NOT every byte shown in order");
  for (const std::string& text : messages.Texts()) std::printf("  message: %s\n", text.c_str());

  form->chbx3->SetChecked(false);
  delete form;
  return in_order && messages.Texts().empty() ? 0 : 1;
}

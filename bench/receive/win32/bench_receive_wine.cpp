// The receive benchmark under Wine, for information: Wine is not Windows.
// Built for the machine running Wine, it plays the runs of bench_receive
// against bench_receive.exe (bench_receive_window.cpp), the main window on
// the Win32 layers under Wine, started anew for each run with COM7 leading
// to a pseudo-terminal whose far end this side writes into. The work is
// counted from /proc: the program's Wine process, the Wine server, the
// prefix's other Wine processes (its desktop and services) and the X server.
// Floods: the shown rate from the first write to the program's report that
// every byte is stored, beside the raw rate of the same pair. Feeds: the
// shares of one core, and byte-to-store latency when the program's
// QueryPerformanceCounter turns out to read this side's monotonic clock
// (checked at each start). Idle: voluntary context switches. Not measured
// here: the event loop's latency and the GUI thread's own share.
//   DISPLAY=:77 bench_receive_wine BENCH_RECEIVE_EXE WINE_RUN [MB] [feed s] [idle s]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "bench/receive/delivery_latency.h"
#include "bench/receive/device_feeds.h"
#include "bench/receive/run_report.h"
#include "bench/receive/stream_source.h"
#include "bench/receive/win32/wine_program.h"
#include "bench/receive/x_server.h"

namespace lunesk {

namespace {

std::string exe_path;
std::string wine_run;
WinePrefix* prefix = nullptr;

struct WinePlan {
  const char* name;
  Shape shape;
  std::size_t total;
  FeedPace pace;
};

// The Wine processes and the X server whose work a run counts.
struct Counted {
  pid_t program = -1;
  std::vector<pid_t> server;
  std::vector<pid_t> others;  // the prefix's desktop, services and the like, as at the start
  std::optional<pid_t> x_server;

  explicit Counted(const WinePrefix& wine) : server(wine.Processes("wineserver")), x_server(FindXServer()) {
    const std::vector<pid_t> program_found = wine.Processes("bench_receive");
    if (program_found.size() == 1)
      program = program_found.front();
    else
      std::printf("  (%zu processes of the program found, none counted)\n", program_found.size());
    for (const pid_t pid : wine.Processes("")) {
      if (pid != program && pid != getpid() && std::find(server.begin(), server.end(), pid) == server.end())
        others.push_back(pid);
    }
  }
};

struct Cpu {
  double program = 0, server = 0, others = 0, x = -1;
  static Cpu Now(const Counted& c) {
    return {CpuSecondsOf({c.program}), CpuSecondsOf(c.server), CpuSecondsOf(c.others),
            c.x_server ? ProcessCpuSecondsOf(*c.x_server) : -1};
  }
  Cpu Since(const Cpu& start) const {
    return {program - start.program, server - start.server, others - start.others, x < 0 ? -1 : x - start.x};
  }
};

std::string ShapeWord(Shape shape) {
  return shape == Shape::Hex ? "hex" : shape == Shape::TextLines ? "lines" : "unbroken";
}

// The offset that turns the program's clock into this side's monotonic
// clock, when its "ready" stamp, read here at `read_ns`, fits one of the
// clocks Wine may use (CLOCK_MONOTONIC, or CLOCK_MONOTONIC_RAW, which here
// stands apart from it by what the clock's corrections added up to since
// boot); nothing when neither fits. Says which, the first time and on a miss.
std::optional<std::int64_t> ClockOffset(std::int64_t program_ns, std::int64_t read_ns) {
  static bool told = false;
  const std::int64_t raw_to_monotonic = MonotonicNs() - MonotonicRawNs();
  const char* names[] = {"CLOCK_MONOTONIC", "CLOCK_MONOTONIC_RAW"};
  const std::int64_t offsets[] = {0, raw_to_monotonic};
  for (int i = 0; i < 2; ++i) {
    const std::int64_t lag = read_ns - (program_ns + offsets[i]);
    if (lag < 0 || lag >= 100'000'000) continue;
    if (!told) {
      std::printf(
          "  (the program's QueryPerformanceCounter reads %s: its ready line came %.2f ms later; "
          "the two clocks stand %.0f ms apart)\n",
          names[i], lag / 1e6, raw_to_monotonic / 1e6);
      told = true;
    }
    return offsets[i];
  }
  std::printf("  (the program's clock fits neither clock here: %.1f ms off CLOCK_MONOTONIC)\n",
              (read_ns - program_ns) / 1e6);
  return std::nullopt;
}

// Reads lines until one beginning with `word`; its rest.
std::optional<std::string> Expect(WineProgram& program, const std::string& word, int timeout_ms) {
  while (const auto line = program.NextLine(timeout_ms)) {
    if (line->rfind(word + " ", 0) == 0) return line->substr(word.size() + 1);
    if (line->rfind("arrival ", 0) != 0) std::printf("  (the program: %s)\n", line->c_str());
  }
  return std::nullopt;
}

int RunWine(const WinePlan& run, const ScratchDir& work) {
  const std::string bytes = StreamBytes(run.shape, run.total);
  const bool flood = run.pace.chunk == 0;
  PtyPort pair;
  MakeRaw(pair);
  const double raw_rate = flood ? RawRate(pair, bytes) : 0;
  prefix->LinkCom7(pair.SlavePath());
  WineProgram program(wine_run, exe_path, {ShapeWord(run.shape), std::to_string(run.total)}, work.Path());
  const auto ready = Expect(program, "ready", 120'000);
  const std::int64_t ready_read_ns = MonotonicNs();
  if (!ready) {
    std::printf("  %s: the program did not report its port open\n", run.name);
    return 1;
  }
  const std::optional<std::int64_t> offset = ClockOffset(std::stoll(*ready), ready_read_ns);
  const Counted counted(*prefix);
  const long base_kib = StatusKiBOf(counted.program, "VmHWM");

  WriteLog writes(flood ? 1 : run.total / run.pace.chunk + 1);
  const Cpu cpu_start = Cpu::Now(counted);
  const std::int64_t wall_start = MonotonicNs();
  const pid_t writer = StartWriter(pair.Master(), bytes, run.pace, &writes);
  const auto stored = Expect(program, "stored", 15'000 + static_cast<int>(run.total / 1000));
  const double seconds = (MonotonicNs() - wall_start) / 1e9;
  const Cpu cpu = Cpu::Now(counted).Since(cpu_start);
  const long peak_kib = StatusKiBOf(counted.program, "VmHWM");
  const bool written = WriterSucceeded(writer);

  DeliveryLatency delivery;
  DeliveryLatency screen;  // the same pairing, with the paints for arrivals
  std::size_t events = 0;
  std::string result = "none";
  while (const auto line = program.NextLine(30'000)) {
    std::istringstream fields(*line);
    std::string word;
    fields >> word;
    if (word == "arrival") {
      long long at_ns = 0;
      std::size_t count = 0;
      fields >> at_ns >> count;
      ++events;
      delivery.Stored(at_ns + offset.value_or(0), count);
    } else if (word == "painted") {
      long long at_ns = 0;
      std::size_t count = 0;
      fields >> at_ns >> count;
      screen.Stored(at_ns + offset.value_or(0), count);
    } else if (word == "message") {
      std::printf("  message:%s\n", line->substr(7).c_str());
    } else if (word == "result") {
      fields >> result;
      break;
    }
  }
  const bool exited_well = program.Wait() == 0;
  const bool matched = delivery.Match(writes);
  const double mb = run.total / 1e6;
  if (flood) {
    std::printf(
        "  %-34s %7.1f MB/s shown (raw pair %6.1f MB/s, %3.0f %%), %.3f CPU s/MB, wineserver %.3f s/MB, "
        "other Wine processes %s, X server %s of one core\n",
        run.name, mb / seconds, raw_rate / 1e6, 100 * (run.total / seconds) / raw_rate, cpu.program / mb,
        cpu.server / mb, Share(cpu.others, seconds).c_str(), Share(cpu.x, seconds).c_str());
  } else {
    std::printf("  %-34s window %s of one core, wineserver %s, other Wine processes %s, X server %s; ", run.name,
                Share(cpu.program, seconds).c_str(), Share(cpu.server, seconds).c_str(),
                Share(cpu.others, seconds).c_str(), Share(cpu.x, seconds).c_str());
    if (offset && matched) {
      std::printf("byte to store p50 %.2f ms p99 %.2f ms max %.1f ms\n", delivery.PercentileMs(0.5),
                  delivery.PercentileMs(0.99), delivery.MaxMs());
    } else {
      std::printf("byte to store n/a (the program's clock is not this side's)\n");
    }
    if (offset && screen.Match(writes)) {
      std::printf("  %-34s byte to screen p50 %.2f ms p99 %.2f ms max %.1f ms\n", "", screen.PercentileMs(0.5),
                  screen.PercentileMs(0.99), screen.MaxMs());
    } else {
      std::printf("  %-34s byte to screen n/a\n", "");
    }
    PrintWriter(run.pace, writes);
  }
  std::printf("  %-34s %.0f receive events/s, %.0f bytes each\n", "", events / seconds,
              events ? static_cast<double>(run.total) / events : 0.0);
  if (flood) {
    std::printf("  %-34s peak memory %.0f MiB (%.0f MiB before the stream)\n", "", peak_kib / 1024.0,
                base_kib / 1024.0);
  }
  const bool ok = stored && written && result == "ok" && exited_well;
  if (!ok) std::printf("  %-34s NOT every byte shown in order (%s)\n", "", result.c_str());
  return ok ? 0 : 1;
}

int RunIdle(int seconds, const ScratchDir& work) {
  PtyPort pair;
  MakeRaw(pair);
  prefix->LinkCom7(pair.SlavePath());
  WineProgram program(wine_run, exe_path, {"idle", std::to_string(seconds)}, work.Path());
  if (!Expect(program, "ready", 120'000)) {
    std::printf("  the program did not report its port open\n");
    return 1;
  }
  const Counted counted(*prefix);
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the window settles
  const long before = VoluntarySwitchesOf(counted.program);
  long server_before = 0;
  for (const pid_t pid : counted.server) server_before += VoluntarySwitchesOf(pid);
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const long switches = VoluntarySwitchesOf(counted.program) - before;
  long server_switches = -server_before;
  for (const pid_t pid : counted.server) server_switches += VoluntarySwitchesOf(pid);
  program.Wait();
  std::printf(
      "  connected and idle for %d s: %ld voluntary context switches of the window's threads (wineserver: %ld)\n",
      seconds, switches, server_switches);
  return 0;
}

void RunFeeds(int seconds, const ScratchDir& work) {
  std::printf("Device feeds, %d s each; the X server is %s\n", seconds, FindXServer() ? "counted" : "not there (n/a)");
  for (const Feed& feed : kFeeds) {
    for (const bool hex : {true, false}) {
      const std::string name = std::string(feed.name) + (hex ? ", HEX" : ", text");
      RunWine(
          {name.c_str(), hex ? Shape::Hex : Shape::TextLines, FeedTotal(feed, seconds), {feed.chunk, feed.period_ns}},
          work);
    }
  }
  // Bytes that come alone, as the echoes of keys typed.
  const Feed lone{"lone bytes, 200 ms apart, text", 1, 200'000'000};
  RunWine({lone.name, Shape::TextLines, FeedTotal(lone, seconds), {lone.chunk, lone.period_ns}}, work);
}

}  // namespace

}  // namespace lunesk

int main(int argc, char** argv) {
  using namespace lunesk;
  if (argc < 3 || !std::getenv("DISPLAY")) {
    std::fprintf(stderr, "usage: DISPLAY=:N %s BENCH_RECEIVE_EXE WINE_RUN [MB] [feed s] [idle s]\n", argv[0]);
    return 2;
  }
  // Both are started from the program's own folder.
  exe_path = std::filesystem::absolute(argv[1]).string();
  wine_run = std::filesystem::absolute(argv[2]).string();
  const std::size_t megabytes = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 50;
  const int feed_seconds = argc > 4 ? std::atoi(argv[4]) : 10;
  const int idle_seconds = argc > 5 ? std::atoi(argv[5]) : 10;
  WinePrefix wine;
  if (!wine.Ready()) {
    std::fprintf(stderr, "the Wine prefix could not be made\n");
    return 1;
  }
  prefix = &wine;
  // The settings the program starts with: COM7 picked.
  ScratchDir work("wine-bench-work");
  std::ofstream(work.Path("Brisko.ini")) << "[Serial]\nNComIndex=6\n";
  std::printf("Under Wine (for information: Wine is not Windows)\n");
  const std::size_t total = megabytes * 1'000'000;
  if (megabytes > 0) {
    std::printf("Draining %zu MB as fast as the pseudo-terminal delivers it\n", megabytes);
    RunWine({"HEX on", Shape::Hex, total, FeedPace{}}, work);
    RunWine({"HEX off, 80-character lines", Shape::TextLines, total, FeedPace{}}, work);
    RunWine({"HEX off, no line breaks", Shape::TextUnbroken, total, FeedPace{}}, work);
  }
  if (feed_seconds > 0) RunFeeds(feed_seconds, work);
  if (idle_seconds > 0) {
    std::printf("Idle\n");
    RunIdle(idle_seconds, work);
  }
  return 0;
}

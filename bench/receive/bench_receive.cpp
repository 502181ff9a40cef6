// Received bytes end to end: a writer process sends into the far end of a
// pseudo-terminal while the main window, connected to its other end, shows
// every byte. Floods: the window's drain rate beside the raw rate of the
// same pseudo-terminal pair, the GUI thread's event-loop latency, CPU time
// per MB and peak memory. Device feeds, paced as real devices hand bytes
// over: the window's share of one core (the writer is another process and
// not counted), the X server's share when there is one, and how long a byte
// takes from the far end's write to the terminal's store and to the first
// paint that shows it; then bytes that come alone, as typed keys' echoes
// do. Last, the connected window left idle. Each run is a child process of
// its own, so that its figures are its own.
//   Xvfb :77 -screen 0 1280x1024x24 &
//   DISPLAY=:77 build/bench/receive/bench_receive 10 5 5
// The same runs under Wine, for information (Wine is not Windows), with the
// window on the Win32 layers: bench_receive_wine in the Windows build
// (win32/bench_receive_wine.cpp), with the same arguments after its two.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench/receive/device_feeds.h"
#include "bench/receive/receive_run.h"
#include "bench/receive/x_server.h"
#include "tests/support/in_child.h"

namespace lunesk {

namespace {

void RunInChild(const RunPlan& run) {
  InChild([&] { return RunReceive(run); });
}

void RunFeeds(int seconds) {
  std::printf("Device feeds, %d s each; the X server is %s\n", seconds, FindXServer() ? "counted" : "not there (n/a)");
  InChild([&] { return RunTickFloor(seconds); });
  for (const Feed& feed : kFeeds) {
    const std::size_t total = FeedTotal(feed, seconds);
    const FeedPace pace{feed.chunk, feed.period_ns};
    for (const bool hex : {true, false}) {
      const std::string name = std::string(feed.name) + (hex ? ", HEX" : ", text");
      RunInChild({name.c_str(), hex ? Shape::Hex : Shape::TextLines, total, pace});
    }
  }
  // Bytes that come alone, as the echoes of keys typed: each is shown in a
  // frame of its own.
  const Feed lone{"lone bytes, 200 ms apart, text", 1, 200'000'000};
  RunInChild({lone.name, Shape::TextLines, FeedTotal(lone, seconds), FeedPace{lone.chunk, lone.period_ns}});
}

}  // namespace

}  // namespace lunesk

// bench_receive [MB to drain] [seconds for each device feed] [seconds idle]; 0 skips.
int main(int argc, char** argv) {
  using namespace lunesk;
  // Headless unless a display is there to show the window on.
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
  const int feed_seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  const int idle_seconds = argc > 3 ? std::atoi(argv[3]) : 10;
  const std::size_t total = megabytes * 1'000'000;

  if (megabytes > 0) {
    std::printf("Draining %zu MB as fast as the pseudo-terminal delivers it\n", megabytes);
    RunInChild({"HEX on", Shape::Hex, total, FeedPace{}});
    RunInChild({"HEX off, 80-character lines", Shape::TextLines, total, FeedPace{}});
    RunInChild({"HEX off, no line breaks", Shape::TextUnbroken, total, FeedPace{}});
  }
  if (feed_seconds > 0) RunFeeds(feed_seconds);
  if (idle_seconds > 0) {
    std::printf("Idle\n");
    InChild([&] { return RunIdle(idle_seconds); });
  }
  return 0;
}

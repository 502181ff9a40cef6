// Received bytes end to end: a writer process streams into the far end of a
// pseudo-terminal while the main window, connected to its other end, shows
// every byte. For each display shape it prints the window's drain rate
// beside the raw rate of the same pseudo-terminal pair, the GUI thread's
// event-loop latency during the stream, CPU time per MB and peak memory; then
// the share of one core the window needs to keep up with a 3 Mbaud line.
// Each run is a child process of its own, so that its peak memory is its own.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/receive/receive_run.h"

namespace {

void RunInChild(const RunPlan& run) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (child == 0) {
    const int result = RunReceive(run);
    std::fflush(stdout);
    std::_Exit(result);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("  run failed (status %d)\n", status);
}

}  // namespace

// bench_receive [MB to drain, 0 to skip] [seconds at 3 Mbaud, 0 to skip]
int main(int argc, char** argv) {
  // Headless unless a display is there to show the window on.
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
  const int paced_seconds = argc > 2 ? std::atoi(argv[2]) : 20;
  const std::size_t total = megabytes * 1'000'000;

  if (megabytes > 0) {
    std::printf("Draining %zu MB as fast as the pseudo-terminal delivers it\n", megabytes);
    RunInChild({"HEX on", Shape::Hex, total, 0});
    RunInChild({"HEX off, 80-character lines", Shape::TextLines, total, 0});
    RunInChild({"HEX off, no line breaks", Shape::TextUnbroken, total, 0});
  }
  if (paced_seconds > 0) {
    std::printf("A 3 Mbaud line (300,000 bytes/s) for %d s\n", paced_seconds);
    RunInChild({"HEX on", Shape::Hex, 300'000u * paced_seconds, 300'000});
    RunInChild({"HEX off, 80-character lines", Shape::TextLines, 300'000u * paced_seconds, 300'000});
  }
  return 0;
}

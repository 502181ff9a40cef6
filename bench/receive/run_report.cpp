/*
 * Turns CPU seconds and a writer's log into printed figures, recovering the size of each write
 * from running totals.
 */
#include "bench/receive/run_report.h"

#include <cstdio>

namespace lunesk {

std::string Share(double cpu_seconds, double seconds) {
  if (cpu_seconds < 0) return "n/a";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", 100 * cpu_seconds / seconds);
  return text;
}

void PrintWriter(FeedPace pace, const WriteLog& writes) {
  const auto entries = writes.Entries();
  // A rate needs two entries to span an interval.
  if (entries.size() < 2) return;
  std::size_t single = entries.front().sent == pace.chunk ? 1 : 0;
  // With chunk 64, totals of 64, 128 and 256 count two single-packet writes; the last carried two.
  for (std::size_t i = 1; i < entries.size(); ++i) single += entries[i].sent - entries[i - 1].sent == pace.chunk;
  const double seconds = (entries.back().began_ns - entries.front().began_ns) / 1e9;
  std::printf("  %-34s far end: %.0f writes/s (a device: %.0f/s), %.1f %% of them one packet\n", "",
              (entries.size() - 1) / seconds, 1e9 / pace.period_ns, 100.0 * single / entries.size());
}

}  // namespace lunesk

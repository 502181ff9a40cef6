#pragma once
// Two measures of lateness. LoopLatency: how late the GUI thread gets to its
// events while a flood streams in (a repeating zero-delay timer fires
// whenever the event loop comes round, and the gaps between its firings are
// the lateness any event would have seen). DeliveryLatency: how long a byte
// takes from the far end's write to the terminal's store.
#include <QElapsedTimer>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/receive/write_log.h"

class LoopLatency {
 public:
  LoopLatency();
  void Start();
  void Stop();
  // The gap, in milliseconds, that `fraction` of all gaps stay within.
  double PercentileMs(double fraction) const;
  double MaxMs() const;

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ns_ = 0;
  std::vector<qint64> gaps_ns_;
};

class DeliveryLatency {
 public:
  // Called each time bytes have reached the store: how many bytes of the
  // stream it holds now.
  void Stored(std::size_t bytes);
  // Pairs every write with the first moment its last byte was stored.
  // False when some write's bytes never were.
  bool Match(const WriteLog& writes);
  double PercentileMs(double fraction) const;
  double MaxMs() const;

 private:
  struct Arrival {
    std::int64_t at_ns;
    std::size_t stored;
  };
  std::vector<Arrival> arrivals_;
  std::vector<std::int64_t> latencies_ns_;
};

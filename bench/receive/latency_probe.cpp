#include "bench/receive/latency_probe.h"

#include <algorithm>

namespace {

double PercentileOf(std::vector<std::int64_t> values_ns, double fraction) {
  if (values_ns.empty()) return 0;
  const auto at = values_ns.begin() + static_cast<std::ptrdiff_t>(fraction * (values_ns.size() - 1));
  std::nth_element(values_ns.begin(), at, values_ns.end());
  return *at / 1e6;
}

double MaxOf(const std::vector<std::int64_t>& values_ns) {
  if (values_ns.empty()) return 0;
  return *std::max_element(values_ns.begin(), values_ns.end()) / 1e6;
}

}  // namespace

LoopLatency::LoopLatency() {
  timer_.setInterval(0);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    const qint64 now = clock_.nsecsElapsed();
    gaps_ns_.push_back(now - last_ns_);
    last_ns_ = now;
  });
}

void LoopLatency::Start() {
  gaps_ns_.clear();
  clock_.start();
  last_ns_ = 0;
  timer_.start();
}

void LoopLatency::Stop() { timer_.stop(); }

double LoopLatency::PercentileMs(double fraction) const {
  return PercentileOf({gaps_ns_.begin(), gaps_ns_.end()}, fraction);
}

double LoopLatency::MaxMs() const { return MaxOf({gaps_ns_.begin(), gaps_ns_.end()}); }

void DeliveryLatency::Stored(std::size_t bytes) {
  if (arrivals_.empty()) arrivals_.reserve(1 << 16);
  arrivals_.push_back({MonotonicNs(), bytes});
}

bool DeliveryLatency::Match(const WriteLog& writes) {
  latencies_ns_.clear();
  latencies_ns_.reserve(writes.Entries().size());
  auto arrival = arrivals_.begin();
  for (const WriteLog::Entry& write : writes.Entries()) {
    while (arrival != arrivals_.end() && arrival->stored < write.sent) ++arrival;
    if (arrival == arrivals_.end()) return false;
    latencies_ns_.push_back(arrival->at_ns - write.began_ns);
  }
  return true;
}

double DeliveryLatency::PercentileMs(double fraction) const { return PercentileOf(latencies_ns_, fraction); }

double DeliveryLatency::MaxMs() const { return MaxOf(latencies_ns_); }

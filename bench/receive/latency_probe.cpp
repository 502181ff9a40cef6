#include "bench/receive/latency_probe.h"

#include <algorithm>

LatencyProbe::LatencyProbe() {
  timer_.setInterval(0);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    const qint64 now = clock_.nsecsElapsed();
    gaps_ns_.push_back(now - last_ns_);
    last_ns_ = now;
  });
}

void LatencyProbe::Start() {
  gaps_ns_.clear();
  clock_.start();
  last_ns_ = 0;
  timer_.start();
}

void LatencyProbe::Stop() { timer_.stop(); }

double LatencyProbe::PercentileMs(double fraction) const {
  if (gaps_ns_.empty()) return 0;
  std::vector<qint64> sorted = gaps_ns_;
  const auto at = sorted.begin() + static_cast<std::ptrdiff_t>(fraction * (sorted.size() - 1));
  std::nth_element(sorted.begin(), at, sorted.end());
  return *at / 1e6;
}

double LatencyProbe::MaxMs() const {
  if (gaps_ns_.empty()) return 0;
  return *std::max_element(gaps_ns_.begin(), gaps_ns_.end()) / 1e6;
}

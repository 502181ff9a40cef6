#include "bench/receive/latency_probe.h"

#include "bench/receive/delivery_latency.h"

namespace lunesk {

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
  return PercentileMsOf({gaps_ns_.begin(), gaps_ns_.end()}, fraction);
}

double LoopLatency::MaxMs() const { return MaxMsOf({gaps_ns_.begin(), gaps_ns_.end()}); }

}  // namespace lunesk

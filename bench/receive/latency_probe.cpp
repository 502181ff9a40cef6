#include "bench/receive/latency_probe.h"

#include <algorithm>

#include "bench/receive/delivery_latency.h"

namespace lunesk {

LoopLatency::LoopLatency() {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(kProbePeriodMs);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    const qint64 now = clock_.nsecsElapsed();
    late_ns_.push_back(std::max<qint64>(0, now - due_ns_));
    // As the timer keeps its pace: a period after the last due time, or
    // after now when that has passed already.
    const qint64 period = qint64{kProbePeriodMs} * 1'000'000;
    due_ns_ += period;
    if (due_ns_ < now) due_ns_ = now + period;
  });
}

void LoopLatency::Start() {
  late_ns_.clear();
  clock_.start();
  due_ns_ = qint64{kProbePeriodMs} * 1'000'000;
  timer_.start();
}

void LoopLatency::Stop() { timer_.stop(); }

double LoopLatency::PercentileMs(double fraction) const {
  return PercentileMsOf({late_ns_.begin(), late_ns_.end()}, fraction);
}

double LoopLatency::MaxMs() const { return MaxMsOf({late_ns_.begin(), late_ns_.end()}); }

}  // namespace lunesk

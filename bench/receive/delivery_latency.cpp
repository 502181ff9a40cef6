/*
 * Turns noted arrivals and writes into latencies. Stored collects arrivals, Match pairs them with
 * the writes, and the percentile and maximum read what Match left, so it must run first.
 */
#include "bench/receive/delivery_latency.h"

#include <algorithm>

namespace lunesk {

double PercentileMsOf(std::vector<std::int64_t> values_ns, double fraction) {
  if (values_ns.empty()) return 0;
  // The index is truncated: 0.5 of 4 values gives 1.5, hence the second smallest.
  const auto at = values_ns.begin() + static_cast<std::ptrdiff_t>(fraction * (values_ns.size() - 1));
  std::nth_element(values_ns.begin(), at, values_ns.end());
  return *at / 1e6;
}

double MaxMsOf(const std::vector<std::int64_t>& values_ns) {
  if (values_ns.empty()) return 0;
  return *std::max_element(values_ns.begin(), values_ns.end()) / 1e6;
}

void DeliveryLatency::Stored(std::int64_t at_ns, std::size_t bytes) {
  if (arrivals_.empty()) arrivals_.reserve(1 << 16);
  arrivals_.push_back({at_ns, bytes});
}

bool DeliveryLatency::Match(const WriteLog& writes) {
  latencies_ns_.clear();
  latencies_ns_.reserve(writes.Entries().size());
  auto arrival = arrivals_.begin();
  // One forward pass, so sent and stored must not fall; the arrival is kept after a match because
  // it may complete several writes.
  for (const WriteLog::Entry& write : writes.Entries()) {
    while (arrival != arrivals_.end() && arrival->stored < write.sent) ++arrival;
    if (arrival == arrivals_.end()) return false;
    latencies_ns_.push_back(arrival->at_ns - write.began_ns);
  }
  return true;
}

double DeliveryLatency::PercentileMs(double fraction) const { return PercentileMsOf(latencies_ns_, fraction); }

double DeliveryLatency::MaxMs() const { return MaxMsOf(latencies_ns_); }

}  // namespace lunesk

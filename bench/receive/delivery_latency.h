#pragma once
// How long a byte takes from the far end's write to the terminal's store:
// the window's side notes each moment bytes reached the store, on the clock
// the writer notes its writes with.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/receive/write_log.h"

namespace lunesk {

class DeliveryLatency {
 public:
  // Bytes have reached the store at `at_ns`: it holds `bytes` of the stream now.
  void Stored(std::int64_t at_ns, std::size_t bytes);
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

// The value, in milliseconds, that `fraction` of all `values_ns` stay within.
double PercentileMsOf(std::vector<std::int64_t> values_ns, double fraction);
double MaxMsOf(const std::vector<std::int64_t>& values_ns);

}  // namespace lunesk

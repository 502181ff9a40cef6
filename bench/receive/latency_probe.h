#pragma once
// How late the GUI thread gets to its events while a flood streams in: a
// repeating zero-delay timer fires whenever the event loop comes round, and
// the gaps between its firings are the lateness any event would have seen.
#include <QElapsedTimer>
#include <QTimer>
#include <vector>

namespace lunesk {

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

}  // namespace lunesk

#pragma once
// How late the GUI thread gets to its events while a flood streams in: a
// timer falls due every kProbePeriodMs, and how long after that it fires is
// the lateness any event would have seen. A zero-delay timer would measure
// the same, but would keep the GUI thread busy for the whole flood, taking a
// core from the threads that carry the bytes.
#include <QElapsedTimer>
#include <QTimer>
#include <vector>

namespace lunesk {

class LoopLatency {
 public:
  LoopLatency();
  void Start();
  void Stop();
  // The lateness, in milliseconds, that `fraction` of all firings stay within.
  double PercentileMs(double fraction) const;
  double MaxMs() const;

 private:
  static constexpr int kProbePeriodMs = 5;

  QTimer timer_;
  QElapsedTimer clock_;
  qint64 due_ns_ = 0;
  std::vector<qint64> late_ns_;
};

}  // namespace lunesk

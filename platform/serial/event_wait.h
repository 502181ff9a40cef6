#pragma once

namespace lunesk {

// The event thread's one way to sleep: until the port is being closed, it
// is woken, or a descriptor it watches has news.
class SessionSignals;

// Why a wait ended.
struct WaitEnd {
  bool stop = false;     // the port is being closed
  bool woken = false;    // the wake descriptor: input to announce
  bool ready = false;    // the other descriptor has something to read
  bool hang_up = false;  // the other descriptor hung up or failed
  bool timed_out = false;
};

// Sleeps until the stop, wake or `other` descriptor (skipped when -1) is
// ready, or `timeout_ms` passed (-1: no limit).
WaitEnd Wait(const SessionSignals& signals, int other, int timeout_ms);

}  // namespace lunesk

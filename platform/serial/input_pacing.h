#pragma once
// How the event thread paces itself, the same on every platform. After the
// first byte of a batch it gathers for a few milliseconds, as an adapter's
// latency timer does, so bytes arriving close together make one
// announcement; while they keep coming it reads once per stream tick; a
// flood is read on without pause; a quiet line wakes nothing.
#include <chrono>

// How long input is gathered after the first byte of a batch.
inline constexpr std::chrono::microseconds kGatherTime(4000);

// While bytes keep coming, how often they are read and announced. Each tick
// wakes the event thread and the GUI thread once, which on a steady stream
// is most of what receiving costs; a byte waits at most one tick, below
// anything a person can see.
inline constexpr std::chrono::microseconds kStreamTick(5000);

enum class ReadResult {
  Nothing,  // the device had nothing to read
  Trickle,  // all read; no read (nearly) filled the buffer
  Flood,    // all read; some read (nearly) filled the buffer
  Full,     // the input queue is full
  Gone,     // the device went away
  Stop,     // the port is being closed (where a read waits for it)
};

// How the thread waits for the next input.
enum class Pace {
  Idle,      // asleep until the device has input
  Ticking,   // bytes keep trickling in: read once every stream tick
  Flooding,  // the last read (nearly) filled the buffer: read on at once
};

inline Pace PaceAfter(ReadResult read) {
  switch (read) {
    case ReadResult::Trickle:
      return Pace::Ticking;
    case ReadResult::Flood:
      return Pace::Flooding;
    default:
      return Pace::Idle;
  }
}

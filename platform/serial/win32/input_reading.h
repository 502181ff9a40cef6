#pragma once
// How the event thread moves input from a COM port into the input queue,
// and how it paces itself: after the first byte of a batch it waits a few
// milliseconds and reads what came meanwhile, so that bytes arriving close
// together make one announcement; while they keep coming it reads once per
// gathering time, and a flood is read on without pause.
#include <windows.h>

class SessionState;

enum class ReadResult {
  Nothing,  // the device had nothing to read
  Trickle,  // all read; no read filled the buffer
  Flood,    // all read; some read filled the buffer
  Full,     // the input queue is full
  Gone,     // the device failed: unplugged
  Stop,     // the port is being closed
};

// How the thread waits for the next input.
enum class Pace {
  Idle,      // asleep in the one-byte read until input comes
  Ticking,   // bytes keep trickling in: read once every gathering time
  Flooding,  // the last read filled the buffer: read on at once
};

Pace PaceAfter(ReadResult read);

// Reads what waits in the driver's queue, without waiting for more.
ReadResult ReadWaiting(SessionState& state, HANDLE device);

// The first byte of a batch has come: reads what waits and, unless that
// was a flood, what else comes within the gathering time.
ReadResult Gather(SessionState& state, HANDLE device, HANDLE stop);

// Waits one gathering time, then reads what waits.
ReadResult Tick(SessionState& state, HANDLE device, HANDLE stop);

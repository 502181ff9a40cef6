#pragma once
// What the far end of the line sends in a benchmark run, what the window
// must show for it, and the process that sends it.
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "bench/receive/write_log.h"
#include "tests/support/pty_port.h"

enum class Shape { Hex, TextLines, TextUnbroken };

// `total` bytes in the given shape: every byte value for HEX, printable
// text with CR LF every 80 characters, or printable text with no breaks.
std::string StreamBytes(Shape shape, std::size_t total);
// The terminal text the window shows for `bytes`.
std::string ExpectedDisplay(Shape shape, const std::string& bytes);

// Makes the pair's device end a raw line, as the port itself will.
void MakeRaw(const PtyPort& pair);

// How a device hands its bytes over: `chunk` bytes every `period_ns`, as a
// USB adapter passes on its packets or a UART its single bytes; chunk 0
// sends everything as fast as the line takes it.
struct Pace {
  std::size_t chunk = 0;
  long period_ns = 0;
};

// Forks a process that writes `bytes` into `fd` at `pace` and exits. Each
// write is noted in `log` (when given) with the moment it began.
pid_t StartWriter(int fd, const std::string& bytes, Pace pace, WriteLog* log = nullptr);
// Waits for the writer; false unless it wrote everything.
bool WriterSucceeded(pid_t writer);

// Bytes per second that pass from `pair`'s far end to a plain reader of its
// device end, for a stream of `bytes`.
double RawRate(const PtyPort& pair, const std::string& bytes);

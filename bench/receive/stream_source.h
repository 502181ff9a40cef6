#pragma once
// The far end of the line in a benchmark run: the pseudo-terminal pair and
// the process that sends the stream into it.
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "bench/receive/stream_shape.h"
#include "bench/receive/write_log.h"
#include "tests/support/pty_port.h"

namespace lunesk {

// Makes the pair's device end a raw line, as the port itself will.
void MakeRaw(const PtyPort& pair);

// Forks a process that writes `bytes` into `fd` at `pace` and exits. Each
// write is noted in `log` (when given) with the moment it began.
pid_t StartWriter(int fd, const std::string& bytes, FeedPace pace, WriteLog* log = nullptr);
// Waits for the writer; false unless it wrote everything.
bool WriterSucceeded(pid_t writer);

// Bytes per second that pass from `pair`'s far end to a plain reader of its
// device end, for a stream of `bytes`.
double RawRate(const PtyPort& pair, const std::string& bytes);

}  // namespace lunesk

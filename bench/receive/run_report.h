#pragma once
// Figures that every receive benchmark prints alike, wherever the window ran.
#include <string>

#include "bench/receive/stream_shape.h"
#include "bench/receive/write_log.h"

namespace lunesk {

// `cpu_seconds` as a share of one core over `seconds`; "n/a" when negative
// (nothing to count).
std::string Share(double cpu_seconds, double seconds);

// The writer's own pace: how many writes the line saw each second, and how
// many of them carried exactly one chunk (a late writer sends several).
void PrintWriter(FeedPace pace, const WriteLog& writes);

}  // namespace lunesk

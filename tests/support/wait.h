#pragma once
// The one way tests and benchmarks wait for something to come true: check,
// do something meanwhile (by default a short pause), check again, until a
// deadline. GUI tests pass a step that turns the event loop (eventually.h);
// the serial tests' fake GUI thread passes one that runs its posted tasks.
#include <chrono>
#include <functional>

namespace lunesk {

using Deadline = std::chrono::steady_clock::time_point;
inline Deadline In(std::chrono::milliseconds span) { return std::chrono::steady_clock::now() + span; }

// How long a test waits for what should come at once, on a busy machine.
inline constexpr std::chrono::milliseconds kPatience{5000};

// Sleeps a few milliseconds: the default step between two checks.
void PauseBriefly();

// True as soon as `done` holds; false when it still does not at `deadline`.
// `meanwhile` runs between two checks and is expected to take a little time.
bool Eventually(const std::function<bool()>& done, Deadline deadline,
                const std::function<void()>& meanwhile = PauseBriefly);
inline bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout = kPatience,
                       const std::function<void()>& meanwhile = PauseBriefly) {
  return Eventually(done, In(timeout), meanwhile);
}

}  // namespace lunesk

// Where the shared pacing rules put a view's frames as bytes come in, on
// every platform: a frame after a quiet spell at once, frames in step with
// a stream announced once a frame, and no crowding after a late frame.
#include "platform/ui/terminal/frame_pacing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace lunesk {
namespace {

// A view as both platforms run it: the first bytes after a frame make a
// frame pending, painted at once when it falls due soon, else by its timer;
// later bytes paint it if by then it falls due soon. The timer fires no
// sooner than `busy_until` (the thread is handling something else).
class FrameClock {
 public:
  void Bytes(std::int64_t at) {
    FireTimer(at);
    if (pending_) {
      if (timer_at_ - at <= kFrameEarlyMs) Paint(at);
      return;
    }
    pending_ = true;
    pending_since_ = at;
    const int delay = FrameDelayMs(last_ ? std::optional<std::int64_t>(at - *last_) : std::nullopt);
    if (delay == 0) return Paint(at);
    timer_at_ = at + delay;
  }
  void BusyUntil(std::int64_t at) { busy_until_ = at; }
  std::vector<std::int64_t> Frames(std::int64_t end) {
    FireTimer(end);
    return frames_;
  }

 private:
  void FireTimer(std::int64_t now) {
    const std::int64_t fires = std::max(timer_at_, busy_until_);
    if (pending_ && fires <= now) Paint(fires);
  }
  void Paint(std::int64_t at) {
    last_ = at - FrameAnchorAgoMs(at - pending_since_);
    pending_ = false;
    frames_.push_back(at);
  }
  std::optional<std::int64_t> last_;
  bool pending_ = false;
  std::int64_t pending_since_ = 0, timer_at_ = 0, busy_until_ = 0;
  std::vector<std::int64_t> frames_;
};

TEST(FramePacing, AStreamOutOfStepWithItsFramesFallsInStepAfterOneFrame) {
  // Bytes at once, then a second announcement hard on its heels (a burst's
  // start), then once a frame: the timer paints the second, and every
  // announcement after it is painted as it comes, not a frame later.
  FrameClock view;
  for (const std::int64_t at : {0, 6, 46, 86, 126, 166}) view.Bytes(at);
  EXPECT_EQ(view.Frames(300), (std::vector<std::int64_t>{0, 40, 46, 86, 126, 166}));
}

TEST(FramePacing, AFrameLateForABusyThreadLeavesTheNextAFrameLater) {
  // The frame for bytes at 10 falls due at 40 but the thread is busy until
  // 75: the frames after it keep a frame apart rather than crowd in.
  FrameClock view;
  view.Bytes(0);
  view.BusyUntil(75);
  view.Bytes(10);
  view.Bytes(80);
  EXPECT_EQ(view.Frames(300), (std::vector<std::int64_t>{0, 75, 115}));
}

TEST(FramePacing, OnlyAFloodFasterThanAnyLineSlowsTheFrames) {
  const std::uint64_t frame_of_12_mbaud_in_hex = 12'000'000 / 10 * 3 * kFrameIntervalMs / 1000;
  EXPECT_EQ(FrameIntervalAfter(frame_of_12_mbaud_in_hex), kFrameIntervalMs);
  const std::uint64_t frame_of_a_30_mb_per_s_flood = 30'000'000ull * kFrameIntervalMs / 1000;
  EXPECT_EQ(FrameIntervalAfter(frame_of_a_30_mb_per_s_flood), kFloodFrameIntervalMs);
}

// The scroll bar as both views pace it: a refresh moves it when its pace
// allows, else a timer catches it up, unless a later refresh does first.
class BarClock {
 public:
  void Refresh(std::int64_t at) {
    FireTimer(at);
    const int delay = pace_.DelayMs(at);
    if (delay == 0) return Follow(at);
    if (!timer_at_) timer_at_ = at + ScrollBarPace::CatchUpMs(delay);
  }
  std::vector<std::int64_t> Follows(std::int64_t end) {
    FireTimer(end);
    return follows_;
  }

 private:
  void FireTimer(std::int64_t now) {
    if (timer_at_ && *timer_at_ <= now) Follow(*timer_at_);
  }
  void Follow(std::int64_t at) {
    timer_at_.reset();
    pace_.Followed(at);
    follows_.push_back(at);
  }
  ScrollBarPace pace_;
  std::optional<std::int64_t> timer_at_;
  std::vector<std::int64_t> follows_;
};

TEST(FramePacing, TheScrollBarFollowsAStreamFiveTimesASecondAndCatchesUpAFrameAfterItStops) {
  BarClock bar;
  for (std::int64_t at = 0; at <= 1040; at += kFrameIntervalMs) bar.Refresh(at);
  bar.Refresh(2000);  // a lone byte after a quiet spell
  EXPECT_EQ(bar.Follows(3000), (std::vector<std::int64_t>{0, 200, 400, 600, 800, 1000, 1240, 2000}));
}

}  // namespace
}  // namespace lunesk

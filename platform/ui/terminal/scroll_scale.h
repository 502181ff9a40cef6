#pragma once
// The scroll bar's range for a text of any number of rows. Scroll bars count
// in int; a row number is 64 bits. Up to kMaxScrollValue top rows the bar
// counts rows exactly; beyond, each step of the bar is several rows. The
// ends always match: the bar's maximum is the last top row.
#include <algorithm>
#include <cstdint>

namespace lunesk {

class ScrollScale {
 public:
  static constexpr std::uint64_t kMaxScrollValue = std::uint64_t{1} << 30;

  ScrollScale() = default;
  // For a view whose top row goes from 0 to max_top.
  explicit ScrollScale(std::uint64_t max_top)
      : max_top_(max_top), rows_per_step_(max_top <= kMaxScrollValue ? 1 : (max_top - 1) / kMaxScrollValue + 1) {}

  std::uint64_t RowsPerStep() const { return rows_per_step_; }
  int Maximum() const { return static_cast<int>(max_top_ / rows_per_step_); }
  // A page of `rows` rows, at least one step.
  int Page(std::uint64_t rows) const { return static_cast<int>(std::max<std::uint64_t>(1, rows / rows_per_step_)); }
  int PositionOf(std::uint64_t top_row) const {
    return top_row >= max_top_ ? Maximum() : static_cast<int>(top_row / rows_per_step_);
  }
  std::uint64_t RowAt(int position) const {
    if (position <= 0) return 0;
    if (position >= Maximum()) return max_top_;
    return static_cast<std::uint64_t>(position) * rows_per_step_;
  }

 private:
  std::uint64_t max_top_ = 0;
  std::uint64_t rows_per_step_ = 1;
};

}  // namespace lunesk
